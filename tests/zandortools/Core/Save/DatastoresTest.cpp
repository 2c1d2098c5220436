/*
 * Exercises elements identified by a guid, the stores that look them up and initialize them, and
 * the saving of their state. A saveable element turns its state into a record, which is kept as
 * JSON text under the element's guid in a StoreSave, and one file holds the records of the whole
 * store. On Initialize a saveable store loads that file and each element looks for its record by
 * guid. Guids therefore have to stay the same from one run to the next, or the saved state no
 * longer finds its element.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/zandortools/Core/Save/SaveTestFixture.h"
#include "zandortools/Core/DesignPatterns/Datastores/Element.h"
#include "zandortools/Core/DesignPatterns/Datastores/ElementSaveable.h"
#include "zandortools/Core/DesignPatterns/Datastores/GuidGenerator.h"
#include "zandortools/Core/DesignPatterns/Datastores/Store.h"
#include "zandortools/Core/DesignPatterns/Datastores/StoreSave.h"
#include "zandortools/Core/DesignPatterns/Datastores/StoreSaveable.h"

namespace {

namespace DS = ZandorTools::Core::DesignPatterns::Datastores;

struct ChestSave : DS::ElementSaveable<>::ElementSave {
    int opened = 0;
    std::string prize;

    // A field that is not passed to the visitor takes no part in saving or loading, so a new
    // member needs a line here too.
    template <class V>
    void VisitFields(V& v) {
        v("opened", opened);
        v("prize", prize);
    }
};

// A concrete element: its state is `opened` and `prize`; `hadRecord` tells what
// FromElementSave received.
class Chest : public DS::ElementSaveable<ChestSave> {
public:
    int opened = 0;
    std::string prize;
    bool hadRecord = false;

    // A null save means there is no record. The state then goes back to 0 and an empty prize, so
    // nothing from before the call survives.
    void FromElementSave(const ChestSave* save) override {
        hadRecord = save != nullptr;
        opened = save != nullptr ? save->opened : 0;
        prize = save != nullptr ? save->prize : "";
    }
    // hadRecord is bookkeeping for the tests and stays out of the record.
    ChestSave ToElementSave() const override {
        ChestSave save;
        save.opened = opened;
        save.prize = prize;
        return save;
    }
};

class DatastoresTest : public SaveTest::ScratchDataDirTest {};

// 8-4-4-4-12 lowercase hex, version 4, variant 10xx.
bool IsGuid(const std::string& text) {
    // The length test has to come first, because the checks of characters 14 and 19 at the end
    // rely on it to stay in range.
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // At the four hyphen positions anything but a hyphen fails, and elsewhere anything but a
        // lowercase hex digit does.
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Index 14 opens the third group and holds the version. Index 19 opens the fourth, where the
    // bits 10xx leave the digits 8, 9, a and b.
    return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

TEST_F(DatastoresTest, GuidsAreLowercaseHyphenatedAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        const std::string guid = DS::GuidGenerator::NewGuid();
        ASSERT_TRUE(IsGuid(guid)) << guid;
        // A set drops duplicates, so a repeated guid would leave its size below 10000.
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 10000U);
    // The first text is one digit short at 35 characters, and the second has capital letters.
    EXPECT_FALSE(IsGuid("01234567-89ab-4def-bedc-ba987654321"));
    EXPECT_FALSE(IsGuid("01234567-89AB-4def-bedc-ba9876543210"));
    // Format overwrites the version and variant bits: cdef becomes 4def, and fedc becomes bedc
    // because only the top two bits of f (1111) change, giving b (1011).
    EXPECT_EQ(DS::GuidGenerator::Format(0x0123456789abcdefULL, 0xfedcba9876543210ULL),
              "01234567-89ab-4def-bedc-ba9876543210");
    EXPECT_NE(DS::Element().Guid(), DS::Element().Guid());
    EXPECT_EQ(DS::Element().Name(), "Unnamed");
}

TEST_F(DatastoresTest, StoreSaveSetDataTwiceKeepsOneEntryAtItsFirstPosition) {
    DS::StoreSave save;
    save.SetData("a", "1");
    save.SetData("b", "2");
    save.SetData("a", "3");
    ASSERT_EQ(save.datas.size(), 2U);
    EXPECT_EQ(save.datas[0].guid, "a");
    EXPECT_EQ(save.datas[0].value, "3");
    EXPECT_EQ(save.datas[1].guid, "b");
    EXPECT_EQ(save.GetData("a"), "3");
    // An unknown guid reads as an empty string, so GetData alone cannot tell it from a value
    // stored as empty.
    EXPECT_EQ(save.GetData("never set"), "");
}

TEST_F(DatastoresTest, StoreSaveFileHoldsEachValueAsEscapedJsonText) {
    DS::StoreSave save = DS::StoreSave::Create("Chests");
    save.SetData("g1", R"({"opened":2,"prize":"hat"})");
    save.SetData("g2", "");
    ASSERT_TRUE(save.Save());
    // A value is a string inside the outer JSON, so its quotes are escaped. The file thus stays
    // valid JSON even if one element's text is not.
    EXPECT_EQ(Read(dir / "Chests.save"),
              R"({"datas":[{"guid":"g1","value":"{\"opened\":2,\"prize\":\"hat\"}"},)"
              R"({"guid":"g2","value":""}]})");
}

TEST_F(DatastoresTest, AfterInitializationRunsQueuedCallbacksOnceInOrderAndLaterOnesAtOnce) {
    DS::Element element;
    std::vector<std::string> ran;
    element.AfterInitialization([&] { ran.emplace_back("first"); });
    element.AfterInitialization([&] { ran.emplace_back("second"); });
    // Before Initialize the callbacks are only queued.
    EXPECT_TRUE(ran.empty());
    element.Initialize();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    element.AfterInitialization([&] { ran.emplace_back("late"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "late"}));
    element.Initialize();  // the queue was dropped: nothing runs twice
    EXPECT_EQ(ran.size(), 3U);
    EXPECT_TRUE(element.initialized);
}

TEST_F(DatastoresTest, StoreLooksUpTheFirstMatchInListOrder) {
    DS::Store<DS::Element> store;
    auto a = std::make_shared<DS::Element>();
    auto b = std::make_shared<DS::Element>();
    auto c = std::make_shared<DS::Element>();
    a->_name = "twin";
    b->_name = "twin";
    c->guid = a->guid;
    // a and b share a name, and a and c share a guid, so list order decides who is found. The
    // search for "nobody" runs through the whole list and must step over the null entry, as must
    // Initialize.
    store.elements = {a, nullptr, b, c};
    EXPECT_EQ(store.GetElementByName("twin"), a);
    EXPECT_EQ(store.GetElementByGuid(a->Guid()), a);
    EXPECT_EQ(store.GetElementByName("nobody"), nullptr);
    store.Initialize();
    EXPECT_TRUE(a->initialized && b->initialized && c->initialized);
}

TEST_F(DatastoresTest, SaveableStoreRoundTripsElementsThroughOneFile) {
    // Builds new elements under given guids, the way a restarted program would set up the same
    // store again.
    auto makeStore = [](const std::string& guid1, const std::string& guid2) {
        DS::StoreSaveable<Chest> store;
        store.saveName = "Chests";
        for (const std::string& guid : {guid1, guid2}) {
            auto chest = std::make_shared<Chest>();
            chest->guid = guid;
            store.elements.push_back(chest);
        }
        return store;
    };
    const std::string g1 = DS::GuidGenerator::NewGuid();
    const std::string g2 = DS::GuidGenerator::NewGuid();

    DS::StoreSaveable<Chest> first = makeStore(g1, g2);
    {
        Engine::LogCapture log;  // first start: no file yet
        first.Initialize();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1U);
    }
    EXPECT_FALSE(first.elements[0]->hadRecord);
    EXPECT_TRUE(first.elements[0]->initialized);
    first.elements[0]->opened = 3;
    first.elements[0]->prize = "belt";
    ASSERT_TRUE(first.Save());

    // These are new objects with the old guids, so the values checked below can only have come
    // from the file.
    DS::StoreSaveable<Chest> second = makeStore(g1, g2);
    Engine::LogCapture log;
    second.Initialize();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(second.elements[0]->hadRecord);
    EXPECT_EQ(second.elements[0]->opened, 3);
    EXPECT_EQ(second.elements[0]->prize, "belt");
    // Every element saved its record, even the untouched one.
    EXPECT_TRUE(second.elements[1]->hadRecord);
    EXPECT_EQ(second.storeSave->datas.size(), 2U);
    // Records are stored in the order of the store's elements.
    EXPECT_EQ(second.storeSave->datas[0].guid, g1);
}

TEST_F(DatastoresTest, UnparsableElementRecordGivesNoRecord) {
    auto save = std::make_shared<DS::StoreSave>();
    Chest chest;
    save->SetData(chest.Guid(), "{not json");
    // The element reads its record during Initialize, so the StoreSave has to be attached before
    // that call.
    chest.SetStoreSave(save);
    Engine::LogCapture log;
    chest.Initialize();
    EXPECT_FALSE(chest.hadRecord);
    // A bad record costs one logged error but does not stop the element from becoming initialized.
    EXPECT_TRUE(chest.initialized);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
}

}  // namespace
