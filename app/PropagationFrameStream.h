#pragma once
// Reading the frames of a propagation file in order for an evaluation: a helper thread reads a few
// frames ahead while the calling thread works on the frame before, so that transforms and sums cost
// little more than the reading itself. Only a handful of frames are in memory at any time.

#include <functional>

#include "CDataArrayComplex.h"
#include "CPropagationPosition.h"

namespace lumivo {

class CPropagationFile;

// One frame as the stream hands it over; its arrays are the caller's until it returns.
struct CStreamedFrame {
    int index = 0;
    CDataArrayComplex first;
    // Read only when the file has a second field and it was asked for (or the binary form needs it).
    CDataArrayComplex second;
    CPropagationPosition position;
};

// Calls use, on the calling thread and in frame order, for every frame first .. last of the open file
// that can be read; frames that cannot be read are left out. use returns false to stop. Returns the
// number of frames handed over.
int ForEachFrame(CPropagationFile& file, int first, int last, bool wantSecond,
                 const std::function<bool(CStreamedFrame&)>& use);

// The same for every frame of the file.
int ForEachFrame(CPropagationFile& file, bool wantSecond, const std::function<bool(CStreamedFrame&)>& use);

}  // namespace lumivo
