/*
 * Gives assets a stable string identifier and keeps a process-wide registry that finds an asset by
 * identifier and the reverse. The constructors only mark an asset as live; it enters the two
 * lookup maps when ProcessRegistration runs through one of the hooks, and the destructor takes it
 * out of everything. Entries pair an address with a serial number, so a lookup can reject a
 * destroyed asset without touching its memory. All of this state sits in one shared Tracking
 * object.
 */
#include "zandortools/ItemMaster/AssetWithId.h"

#include <chrono>
#include <ctime>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/Log.h"
#include "zandortools/Core/DesignPatterns/Datastores/GuidGenerator.h"

namespace ZandorTools::ItemMaster {

namespace {

// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

// Counts 100 ns ticks from the Unix epoch, shifts them to year 1 and adds the UTC offset. At the
// epoch itself, an offset of 3600 seconds gives 621355968000000000 + 36000000000 =
// 621356004000000000.
std::int64_t LocalNowTicks() {
    const auto now = Engine::CalendarClock::Now();
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    return kTicksAtUnixEpoch + static_cast<std::int64_t>(sinceEpoch) +
           static_cast<std::int64_t>(Engine::CalendarClock::UtcOffsetSeconds(now)) *
               kTicksPerSecond;
}

struct TrackedAsset {
    AssetWithId* asset = nullptr;
    std::uint64_t serial = 0;
};

// The process-wide registration maps, plus the live assets by address with their serial
// numbers: an entry left behind under an identifier the asset no longer carried is recognised as
// dead instead of being followed.
struct Tracking {
    std::unordered_map<const AssetWithId*, std::string> objectToString;
    std::unordered_map<std::string, TrackedAsset> stringToObject;
    std::unordered_map<const AssetWithId*, std::uint64_t> live;
    // Starts at 1 so that the default serial 0 of a TrackedAsset matches no live asset.
    std::uint64_t nextSerial = 1;

    // Uses the pointer only as a lookup key, so it may dangle. If the asset with serial 5 is gone
    // and one with serial 9 now occupies its address, 9 differs from 5 and the entry counts as
    // dead.
    bool IsLive(const TrackedAsset& tracked) const {
        const auto it = live.find(tracked.asset);
        return it != live.end() && it->second == tracked.serial;
    }
};

// Never destroyed: assets owned by statics may die after any other static object.
Tracking& Tracked() {
    static Tracking* tracking = new Tracking();
    return *tracking;
}

}  // namespace

AssetWithId::AssetWithId() {
    Tracking& tracking = Tracked();
    serial_ = tracking.nextSerial++;
    tracking.live[this] = serial_;
}

AssetWithId::AssetWithId(std::string name, std::string identifier)
    : Engine::Asset(std::move(name)), internalId(std::move(identifier)) {
    Tracking& tracking = Tracked();
    serial_ = tracking.nextSerial++;
    tracking.live[this] = serial_;
}

AssetWithId::AssetWithId(const AssetWithId& other)
    : Engine::Asset(other),
      internalId(other.internalId),
      createdAtTicks(other.createdAtTicks),
      _internalIdWasUpdated(other._internalIdWasUpdated) {
    Tracking& tracking = Tracked();
    // A copy is an object of its own and draws a new serial, while the identifier, stamp and flag
    // carry over unchanged.
    serial_ = tracking.nextSerial++;
    tracking.live[this] = serial_;
}

AssetWithId::~AssetWithId() {
    Tracking& tracking = Tracked();
    // Comes before the early return because unregistered assets are in this map too.
    tracking.live.erase(this);
    const auto tracked = tracking.objectToString.find(this);
    if (tracked == tracking.objectToString.end()) {
        return;
    }
    // Assets go with the application's registry when it shuts down: that is expected.
    if (Engine::Application::CurrentOrNull() != nullptr) {
        Engine::Log::Warning("Unexpected object destroyed. " + internalId);
    }
    // The field is public and may have drifted from the tracked identifier, so both keys are
    // tried. The address check spares an entry that belongs to another asset, such as the original
    // of a copy.
    for (const std::string* key : {&tracked->second, &internalId}) {
        const auto entry = tracking.stringToObject.find(*key);
        if (entry != tracking.stringToObject.end() && entry->second.asset == this) {
            tracking.stringToObject.erase(entry);
        }
    }
    // Must follow the loop, which still reads the tracked string through this iterator.
    tracking.objectToString.erase(tracked);
    internalId.clear();
}

void AssetWithId::OnEnable() {
    ProcessRegistration();
    // Clearing comes last, so the flag ends false even when this very call made the identifier.
    _internalIdWasUpdated = false;
}

void AssetWithId::OnBeforeSerialize() {
    ProcessRegistration();
}

void AssetWithId::OnAfterDeserialize() {
    ProcessRegistration();
}

void AssetWithId::ProcessRegistration() {
    Tracking& tracking = Tracked();
    if (const auto own = tracking.objectToString.find(this); own != tracking.objectToString.end()) {
        const std::string tracked = own->second;
        // The tracked identifier wins: if "a" is tracked and the field was changed to "b", the
        // field goes back to "a".
        if (tracked != internalId) {
            Engine::Log::Error("Inconsistency: " + Name() + " " + internalId + " / " + tracked);
            internalId = tracked;
        }
        if (!tracking.stringToObject.contains(tracked)) {
            Engine::Log::Warning("Inconsistent database tracking.");
            tracking.stringToObject[tracked] = TrackedAsset{this, serial_};
        }
        return;
    }
    if (internalId.empty()) {
        MakeIdentifier();
        Register();
        return;
    }
    if (const auto other = tracking.stringToObject.find(internalId);
        other != tracking.stringToObject.end()) {
        // Only the reverse entry is missing here, so it is restored and the identifier stays.
        if (other->second.asset == this && other->second.serial == serial_) {
            Engine::Log::Warning("Inconsistent database tracking.");
            tracking.objectToString[this] = internalId;
            return;
        }
        // The holder of this identifier is dead, so Register overwrites its entry and this asset
        // keeps the identifier.
        if (!tracking.IsLive(other->second)) {
            Engine::Log::Warning("Unexpected registration problem.");
            Register();
            return;
        }
        // Another live asset carries this identifier: this one is a copy and needs its own.
        MakeIdentifier();
        // Writes under the new identifier, leaving the other asset's entry untouched.
        Register();
        return;
    }
    Register();
}

const std::string* AssetWithId::ObjectToString(const AssetWithId& asset) {
    const Tracking& tracking = Tracked();
    const auto it = tracking.objectToString.find(&asset);
    return it != tracking.objectToString.end() ? &it->second : nullptr;
}

AssetWithId* AssetWithId::StringToObject(std::string_view identifier) {
    const Tracking& tracking = Tracked();
    const auto it = tracking.stringToObject.find(std::string(identifier));
    if (it == tracking.stringToObject.end() || !tracking.IsLive(it->second)) {
        return nullptr;
    }
    return it->second.asset;
}

void AssetWithId::MakeIdentifier() {
    internalId = Core::DesignPatterns::Datastores::GuidGenerator::NewGuid();
    createdAtTicks = LocalNowTicks();
    _internalIdWasUpdated = true;
}

void AssetWithId::Register() {
    Tracking& tracking = Tracked();
    tracking.stringToObject[internalId] = TrackedAsset{this, serial_};
    tracking.objectToString[this] = internalId;
}

}  // namespace ZandorTools::ItemMaster
