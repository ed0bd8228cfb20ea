#pragma once
// What the propagation driver needs of the document: its current fields, position record and element
// parameter set, the undo snapshot before a run, and the rebuild of the propagation maps and views
// afterwards. The document implements it; tests use a plain one.

#include <string>

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;
class CPropagationPosition;

class IRunDocument {
public:
    virtual ~IRunDocument() = default;

    virtual CDataArrayComplex& GetFirstField() = 0;
    virtual CDataArrayComplex& GetSecondField() = 0;
    virtual bool GetUseSecondField() = 0;
    virtual CPropagationPosition& GetPosition() = 0;
    // The document's current parameter set (null when there is none), after storing the parameter
    // pane's pending edits when asked and attaching the document's parser when asked.
    virtual CNLSEParameter* GetCurrentParameter(bool takeEdits, bool bindParser) = 0;
    // Shows the current set again in the parameter pane.
    virtual void RefreshParameterPane() {}
    // Pushes the current fields onto the undo stack and clears the redo stack.
    virtual void PushUndo() {}
    // Remembers the propagation file of the last run ("last_bpf_filename_used").
    virtual void SetLastPropagationFile(const std::string& path) = 0;
    // Reads the propagation maps from the last propagation file; the result says whether the map
    // ranges were reset.
    virtual bool BuildPropagationMaps(bool /*readFile*/, bool /*buildMaps*/, bool resetRanges) {
        return resetRanges;
    }
    // The central update after a run: new field, parameter, measurements, statistics, maps and graph.
    virtual void UpdateAfterPropagation(bool /*mapRanges*/) {}
};

}  // namespace lumivo
