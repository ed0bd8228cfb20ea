/*
 * Runs single archive reads and writes behind a shared fail flag. Each public function wraps one
 * archive or loader call in a lambda and hands it to RunStep, which skips, runs or fails it. The
 * flag belongs to the caller and is passed by reference through a whole sequence, so it must be
 * false before the first step.
 */
#include "SafeArchive.h"

#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "CDataAxisTimeFrequency.h"
#include "CPropagationPosition.h"
#include "FieldArchive.h"

namespace lumivo {

namespace {

// Nothing here sets failed back to false, so the first failure holds for the rest of the sequence.
// The step runs before RunStep returns, which is why the callers' lambdas may capture their
// arguments by reference.
template <class Step>
void RunStep(bool& failed, Step step) {
    if (failed) return;
    try {
        step();
    } catch (const CArchiveException&) {
        // Only CArchiveException becomes the flag; an exception of another type passes through to
        // the caller.
        failed = true;
    }
}

}  // namespace

void SafeArchiveReadInt(int32_t& target, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { target = ar.ReadInt32(); });
}

void SafeArchiveReadBool(bool& target, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { target = ar.ReadByte() != 0; });
}

void SafeArchiveReadDouble(double& target, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { target = ar.ReadDouble(); });
}

void SafeArchiveReadString(std::string& target, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { ar.ReadString(target); });
}

void SafeArchiveReadField(CDataArrayComplex& target, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { ReadFieldFromArchive(ar, target); });
}

void SafeArchiveReadAxis(CDataAxisTimeFrequency& target, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { target.Load(ar); });
}

void SafeArchiveReadPosition(CPropagationPosition& target, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { LoadPositionFromArchive(ar, target); });
}

void SafeArchiveWriteInt(int32_t source, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { ar.WriteInt32(source); });
}

void SafeArchiveWriteField(const CDataArrayComplex& source, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { WriteFieldToArchive(ar, source); });
}

void SafeArchiveWriteAxis(const CDataAxisTimeFrequency& source, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { source.Store(ar); });
}

void SafeArchiveWritePosition(const CPropagationPosition& source, CArchive& ar, bool& failed) {
    RunStep(failed, [&] { StorePositionToArchive(ar, source); });
}

}  // namespace lumivo
