#pragma once
// Reading the frames of a propagation file in order for an evaluation. A frame may be prepared (its
// transform taken) by prepare and is then used, in frame order, by use on the calling thread. In the
// binary form, where reading is as quick as a transform, two reader threads with handles of their own
// read and prepare the frames while they are in their cache, a few frames ahead of their use; the XML
// form, whose reading costs far more, and a file without prepare step are read on the calling thread.
// Either way only a handful of frames are in memory.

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

using FrameUse = std::function<bool(CStreamedFrame&)>;
using FramePreparation = std::function<void(CStreamedFrame&)>;

// Calls prepare (on any thread, one frame at a time per thread, touching nothing but the frame) and then
// use (on the calling thread, in frame order) for every frame first .. last of the open file that can be
// read; frames that cannot be read, or for which memory runs out while they are read or prepared, are
// left out. use returns false to stop. Returns the number of frames handed to use.
int ForEachFrame(CPropagationFile& file, int first, int last, bool wantSecond, const FrameUse& use,
                 const FramePreparation& prepare = {});

// The same for every frame of the file.
int ForEachFrame(CPropagationFile& file, bool wantSecond, const FrameUse& use, const FramePreparation& prepare = {});

}  // namespace lumivo
