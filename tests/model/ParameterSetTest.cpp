/*
 * Checks what assigning or copying a CNLSEParameter carries along and what it leaves behind.
 * Source and target get different values first, so that each outcome can be told apart afterwards.
 * Settings, row texts, cached values and result arrays must arrive, the arrays in storage of their
 * own, while parser, sub-elements and run state stay with the set that had them. The typed
 * settings are reached through the list macro, so a newly listed one is covered without a change
 * here. Sub-elements that count their destruction show who owns them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CNLSEParameter.h"
#include "FakeEvaluator.h"

namespace lumivo {
namespace {

// A sub-element that counts its destructions, to see which sets a set destroys.
class CountedSet : public CNLSEParameter {
public:
    explicit CountedSet(int* destroyed) : m_destroyed(destroyed) {}
    // The slots hold pointers to the base class, so the count relies on a virtual base destructor;
    // override makes the compiler confirm that there is one.
    ~CountedSet() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// The member's type selects the overload. Non-const references accept no conversions between these
// types, so a setting of a type without an overload fails to compile.
void Change(bool& x) { x = !x; }
void Change(int& x) { x += 7; }
void Change(double& x) { x += 1.5; }
void Change(std::string& x) { x += "-changed"; }

// Gives every typed setting a value that differs from its default.
void ChangeEverySetting(CNLSEParameter& p) {
#define LUMIVO_TEST_CHANGE(type, key, initial, reset) Change(p.key);
    LUMIVO_NLSE_ALL_SETTINGS(LUMIVO_TEST_CHANGE)
#undef LUMIVO_TEST_CHANGE
}

// Cells hold offset + 10x + y, which differ from one another while the height is at most 10, so
// swapped or shifted cells are noticed: (3, 4) with offset 0 gives 34. A failed allocation leaves
// only this helper, not the calling test.
void FillMatrix(CMapBuffer& m, int width, int height, double offset) {
    ASSERT_TRUE(m.Allocate(width, height));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) m.At(x, y) = offset + 10.0 * x + y;
}

TEST(ParameterSet, AssignmentCopiesThePersistentContent) {
    CNLSEParameter source;
    ChangeEverySetting(source);
    source.SetExpression(8, "0.03");
    source.SetExpression(41, "1234");
    source.value[3] = 42.0;  // a cached value that is not the evaluation of its text
    source.cross_section.abs_height[14] = 77.0;
    source.cross_section.mccumber = true;
    source.gain_spectrum.SetSize(16);
    source.gain_spectrum.Clear();
    source.gain_spectrum.SetValue(3, 1.0, -2.0);
    source.operator_d.SetSize(8);
    source.operator_d.Clear();

    CNLSEParameter target;
    target = source;

    // Equality with the source would also hold if both still had their defaults; the comparison
    // with a fresh set rules that out.
    const CNLSEParameter fresh;
#define LUMIVO_TEST_COMPARE(type, key, initial, reset) \
    EXPECT_EQ(target.key, source.key) << #key;         \
    EXPECT_NE(target.key, fresh.key) << #key;
    LUMIVO_NLSE_ALL_SETTINGS(LUMIVO_TEST_COMPARE)
#undef LUMIVO_TEST_COMPARE

    EXPECT_EQ(target.value, source.value);
    EXPECT_EQ(target.expression, source.expression);
    // Here key is a member of the set; inside LUMIVO_TEST_COMPARE the same word was the macro's
    // parameter and stood for a setting.
    EXPECT_EQ(target.key, source.key);
    EXPECT_EQ(target.name, source.name);
    EXPECT_EQ(target.unit, source.unit);
    EXPECT_EQ(target.expression[8], "0.03");
    EXPECT_EQ(target.value[3], 42.0);
    EXPECT_EQ(target.cross_section.abs_height[14], 77.0);
    EXPECT_TRUE(target.cross_section.mccumber);
    ASSERT_EQ(target.gain_spectrum.GetSize(), 16);
    EXPECT_EQ(target.gain_spectrum.GetImag(3), -2.0);
    // Equal samples at different addresses show a deep copy, so changing one set cannot alter the
    // other.
    EXPECT_NE(target.gain_spectrum.GetSamples(), source.gain_spectrum.GetSamples());
    EXPECT_EQ(target.operator_d.GetSize(), 8);
}

TEST(ParameterSet, AssignmentKeepsTheTargetsRunState) {
    test::FakeEvaluator sourceParser, targetParser;
    CNLSEParameter source;
    source.parser = &sourceParser;
    source.gamma = 0.5;
    source.beam.q_imag = 3.0;
    source.step_stats.dz = 1e-3;
    source.step_stats.dz_ok = 12;
    source.work[0].SetSize(32);
    source.raman_kernel.SetSize(32);
    source.cross_section_array.SetSize(32);
    source.operator_d_second.SetSize(32);
    int destroyed = 0;
    source.NLSE_TYPE_OF_PROPAGATION = 7;
    source.nolm_element[0] = std::make_unique<CountedSet>(&destroyed);

    CNLSEParameter target;
    target.parser = &targetParser;
    target.gamma = 2.0;
    target.beam.q_real = 9.0;
    target.step_stats.dz = 7.0;
    target.work[12].SetSize(4);
    // The slot takes ownership on the next line. The raw pointer stays only to check later that
    // the very same object is still there.
    auto* targetSub = new CountedSet(&destroyed);
    target.nolm_element[2].reset(targetSub);

    target = source;

    EXPECT_EQ(target.parser, &targetParser);
    EXPECT_EQ(target.gamma, 2.0);
    // The source changed q_imag and the target q_real. Keeping 9.0 and 0.0 shows that the beam is
    // neither copied whole nor reset; step_stats is checked in the same way.
    EXPECT_EQ(target.beam.q_real, 9.0);
    EXPECT_EQ(target.beam.q_imag, 0.0);
    EXPECT_EQ(target.step_stats.dz, 7.0);
    EXPECT_EQ(target.step_stats.dz_ok, 0);
    EXPECT_EQ(target.work[0].GetSize(), 0);
    EXPECT_EQ(target.work[12].GetSize(), 4);
    EXPECT_EQ(target.raman_kernel.GetSize(), 0);
    EXPECT_EQ(target.cross_section_array.GetSize(), 0);
    EXPECT_EQ(target.operator_d_second.GetSize(), 0);
    EXPECT_EQ(target.nolm_element[0], nullptr);
    EXPECT_EQ(target.nolm_element[2].get(), targetSub);
    // Neither the source's slot 0 nor the target's slot 2 may be destroyed by the assignment;
    // overwriting the target's slot would raise the count.
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(sourceParser.asked.empty()) << "assignment evaluates nothing";
}

TEST(ParameterSet, SelfAssignmentChangesNothing) {
    CNLSEParameter p;
    p.SetExpression(3, "2.5");
    p.NLSE_GAIN_FILE = "gain.txt";
    FillMatrix(p.re_result_first, 4, 5, 0.0);
    p.loss_array.SetSize(4);
    p.loss_array.Clear();
    p.loss_array.SetReal(1, -3.0);

    // Assigning through a reference avoids a literal p = p, which some compilers warn about. An
    // assignment that freed or resized its target before reading the source would lose the matrix
    // and the array here.
    CNLSEParameter& alias = p;
    p = alias;

    EXPECT_EQ(p.expression[3], "2.5");
    EXPECT_EQ(p.value[3], 2.5);
    EXPECT_EQ(p.NLSE_GAIN_FILE, "gain.txt");
    ASSERT_EQ(p.re_result_first.m_width, 4);
    EXPECT_EQ(p.re_result_first.At(3, 4), 34.0);
    EXPECT_EQ(p.loss_array.GetReal(1), -3.0);
}

TEST(ParameterSet, CopyTakesNoParserAndNoSubElements) {
    int destroyed = 0;
    test::FakeEvaluator evaluator;
    // Held by pointer so that the source can be destroyed in mid-test and its sub-elements
    // counted.
    auto source = std::make_unique<CNLSEParameter>();
    source->parser = &evaluator;
    source->NLSE_TYPE_OF_PROPAGATION = 7;
    source->NLSE_NOLM_FILE_01 = "first.ppfx";
    for (int slot : {0, 2, 4}) source->nolm_element[slot] = std::make_unique<CountedSet>(&destroyed);
    source->gamma = 0.75;
    source->beam.radius = 1.0;

    {
        const CNLSEParameter copy(*source);
        EXPECT_EQ(copy.parser, nullptr);
        for (const auto& slot : copy.nolm_element) EXPECT_EQ(slot, nullptr);
        // The copy keeps the type and the file name although its slots are null, so code that uses
        // a copy cannot take the sub-elements for granted.
        EXPECT_EQ(copy.NLSE_TYPE_OF_PROPAGATION, 7);
        EXPECT_EQ(copy.NLSE_NOLM_FILE_01, "first.ppfx");
        EXPECT_EQ(copy.expression, source->expression);
        // What assignment leaves alone comes from construction.
        EXPECT_EQ(copy.gamma, 0.0);
        EXPECT_DOUBLE_EQ(copy.beam.radius, 0.0025);
    }
    EXPECT_EQ(destroyed, 0) << "destroying the copy leaves the source's sub-elements alone";
    for (int slot : {0, 2, 4}) EXPECT_NE(source->nolm_element[slot], nullptr);
    EXPECT_TRUE(evaluator.asked.empty()) << "copying evaluates nothing";

    source.reset();
    // Slots 0, 2 and 4 give exactly three destructions, all from the source, because the copy
    // never shared them.
    EXPECT_EQ(destroyed, 3);
}

TEST(ParameterSet, DestroyingALoopMirrorDestroysExactlyItsSubElements) {
    int ownDestroyed = 0;
    {
        auto mirror = std::make_unique<CNLSEParameter>();
        mirror->NLSE_TYPE_OF_PROPAGATION = 7;
        mirror->nolm_element[1] = std::make_unique<CountedSet>(&ownDestroyed);
        mirror->nolm_element[3] = std::make_unique<CountedSet>(&ownDestroyed);
    }
    // Two slots were filled, so a lower count would mean a leak and a higher one a double
    // destruction.
    EXPECT_EQ(ownDestroyed, 2);
}

TEST(ParameterSet, ResultMatricesAreCopiedWithTheirOwnStorage) {
    CNLSEParameter source;
    FillMatrix(source.pump_power_forward, 4, 5, 0.5);
    source.pump_power_forward.m_min = -1.0;
    source.pump_power_forward.m_max = 99.0;

    CNLSEParameter target;
    // The target's 7.0 differs from the source's -1.0, so the check on m_min below can tell a kept
    // value from a copied one.
    target.pump_power_forward.m_min = 7.0;
    // Assigning an empty matrix has to empty the target's as well, or results of an earlier run
    // would remain beside the new settings.
    FillMatrix(target.re_result_second, 4, 5, 0.0);  // the source's is empty

    target = source;

    const CMapBuffer& copy = target.pump_power_forward;
    ASSERT_EQ(copy.m_width, 4);
    ASSERT_EQ(copy.m_height, 5);
    // Two sets pointing to the same cells would see each other's changes.
    EXPECT_NE(copy.m_data, source.pump_power_forward.m_data);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(copy.At(x, y), 0.5 + 10.0 * x + y);
    EXPECT_EQ(copy.m_min, 7.0) << "the two leading values are not copied";
    EXPECT_EQ(copy.m_max, 0.0);

    EXPECT_EQ(target.re_result_second.m_width, 0);
    EXPECT_EQ(target.re_result_second.m_height, 0);
    EXPECT_TRUE(target.re_result_second.IsEmpty());
}

TEST(ParameterSet, TheInversionStartsEmptyAndTravelsWithTheResults) {
    CNLSEParameter source;
    EXPECT_EQ(source.inversion.GetSize(), 0);
    source.inversion.SetSize(3);
    for (int i = 0; i < 3; ++i) source.inversion.SetValue(i, 0.25 * i, 0.0);
    CNLSEParameter target;
    target = source;
    ASSERT_EQ(target.inversion.GetSize(), 3);
    EXPECT_EQ(target.inversion.GetReal(2), 0.5);
}

TEST(ParameterSet, ShrinkingLeavesTwoSamplesInTheOperatorAndWorkArrays) {
    CNLSEParameter p;
    p.beta_array.SetSize(64);
    p.work[5].SetSize(64);
    p.raman_time.SetSize(64);
    // The listed arrays end at two samples whether they held 64 before, like beta_array, or were
    // not sized in this test, like gain_spectrum. raman_time and raman_kernel are not shrunk and
    // keep their sizes.
    p.ShrinkWorkArrays();
    for (const CDataArrayComplex* array :
         {&p.gain_spectrum, &p.cross_section_array, &p.filter_transfer, &p.loss_array, &p.lle_drive,
          &p.beta_array, &p.operator_d, &p.operator_d_second})
        EXPECT_EQ(array->GetSize(), 2);
    for (const CDataArrayComplex& array : p.work) EXPECT_EQ(array.GetSize(), 2);
    EXPECT_EQ(p.raman_time.GetSize(), 64);
    EXPECT_EQ(p.raman_kernel.GetSize(), 0);
}

TEST(ParameterSet, LoopMirrorFilesBySlot) {
    CNLSEParameter p;
    // Slots count from 0 and the members from 01, so slot 4 is NLSE_NOLM_FILE_05. The non-const
    // call returns a reference, and assigning to it writes the setting itself.
    p.NolmFile(0) = "a.ppfx";
    p.NolmFile(4) = "e.ppf";
    EXPECT_EQ(p.NLSE_NOLM_FILE_01, "a.ppfx");
    EXPECT_EQ(p.NLSE_NOLM_FILE_05, "e.ppf");
    // The cast selects the const overload, which a plain call on p would not reach.
    EXPECT_EQ(static_cast<const CNLSEParameter&>(p).NolmFile(2), "");
}

}  // namespace
}  // namespace lumivo
