#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace ZandorTools::ItemMaster {

// A data asset with a stable string identifier, the key under which its state is kept from one
// run to the next. The identifier is authored with the asset (content files carry it); an asset
// without one gets a fresh GUID when it is registered.
//
// Registration. The process keeps two maps, asset → identifier and identifier → asset, so that
// two live assets never share an identifier: a copy of an asset (same identifier) gets a new one
// when it registers. The engine has no enable hook for assets, so whoever loads an asset calls
// OnEnable() once it is in place (and OnBeforeSerialize / OnAfterDeserialize around writing and
// reading it); each of them runs ProcessRegistration(). Conflicts are repaired and reported
// only through the log lines "Inconsistency: ...", "Inconsistent database tracking." and
// "Unexpected registration problem.".
//
// Lifetime. Destroying a registered asset logs "Unexpected object destroyed. " + identifier and
// takes it out of both maps; the maps never hand out a destroyed asset. Copies start
// unregistered and keep the identifier until they register. Main thread only.
class AssetWithId : public Engine::Asset {
public:
    AssetWithId();
    // `identifier` may be empty (one is made at registration).
    explicit AssetWithId(std::string name, std::string identifier = {});
    AssetWithId(const AssetWithId& other);
    AssetWithId& operator=(const AssetWithId&) = delete;
    ~AssetWithId() override;

    // The identifier: a GUID in its 36-character lowercase hyphenated text form when made here.
    std::string internalId;
    // When the identifier was made: local date and time in ticks of 100 ns since 0001-01-01.
    std::int64_t createdAtTicks = 0;
    // Set when a new identifier was made, cleared by the next OnEnable.
    bool _internalIdWasUpdated = false;

    const std::string& InternalID() const { return internalId; }

    // The asset became usable: registers it, then clears _internalIdWasUpdated.
    void OnEnable();
    // Around serialisation of the asset: both register it.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // Makes sure this asset is tracked under an identifier no other live asset uses (see the
    // class comment). Safe to call any number of times.
    void ProcessRegistration();

    // The identifier the process tracks for `asset`, or null when it is not registered. The
    // pointer is valid until the next registration or destruction of an asset.
    static const std::string* ObjectToString(const AssetWithId& asset);
    // The live asset tracked under `identifier`, or null.
    static AssetWithId* StringToObject(std::string_view identifier);

protected:
    // A new random GUID as identifier, stamped with the current local time.
    void MakeIdentifier();

private:
    // Tracks internalId → this and this → internalId.
    void Register();

    // Tells this asset apart from a later one at the same address.
    std::uint64_t serial_ = 0;
};

}  // namespace ZandorTools::ItemMaster
