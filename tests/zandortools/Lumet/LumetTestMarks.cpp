/*
 * Registers the members of the test components with the inspector through file-level constants,
 * whose constructors run before the tests do, and gives Mood its table of names and values.
 */
#include "tests/zandortools/Lumet/LumetTestFixture.h"
#include "zandortools/Lumet/LumetMembers.h"

namespace ZandorTools::Lumet {

template <>
const EnumType* EnumTypeOf<LumetTests::Mood>() {
    // The function-local static is built on the first call and outlives the callers, so the
    // returned pointer stays valid and is the same each time.
    static const EnumType type{"Mood", {{"Calm", 0}, {"Angry", 3}, {"Sleepy", 7}}};
    return &type;
}

}  // namespace ZandorTools::Lumet

namespace LumetTests {

using ZandorTools::Lumet::Command;

void Probe::Awake() {}
void FieldsOnly::Awake() {}

namespace {

const ZandorTools::Lumet::LumetMarks<Probe> probeMarks([](auto& marks) {
    marks.Method("Ping", &Probe::Ping, Command::Text("Counts pings."), {{"count"}});
    marks.Method("Say", &Probe::Say, {}, {{"text"}});
    marks.Method("Choose", &Probe::Choose, {}, {{"mood"}, {"loud"}});
    marks.Field("ranged", &Probe::ranged, Command::RangeFloat(0.0f, 20.0f));
    marks.Field("stepped", &Probe::stepped, Command::StepFloat(0.5f));
    marks.Field("plain", &Probe::plain);
    marks.Field("counted", &Probe::counted, Command::StepInt(5));
    marks.Field("rangedInt", &Probe::rangedInt, Command::RangeInt(0, 10));
    marks.Field("plainInt", &Probe::plainInt);
    marks.Field("flag", &Probe::flag);
    marks.Field("label", &Probe::label);
    marks.Field("point", &Probe::point);
    marks.Field("mood", &Probe::mood);
    marks.Field("tint", &Probe::tint);
});

const ZandorTools::Lumet::LumetMarks<FieldsOnly> fieldsOnlyMarks([](auto& marks) {
    marks.Field("speed", &FieldsOnly::speed, Command::StepFloat(0.25f));
});

// Defined below probeMarks, since constants in one file are constructed from top to bottom.
const ZandorTools::Lumet::LumetMarks<DerivedProbe> derivedMarks([](auto& marks) {
    // `marks` has a deduced type, so without `template` the `<` would be parsed as a comparison.
    marks.template Inherit<Probe>();
    marks.Method("Bump", &DerivedProbe::Bump);
});

}  // namespace

}  // namespace LumetTests
