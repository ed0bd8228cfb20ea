#pragma once
// What the measuring and formula code needs of the measured-values pane: its start table (the
// values at the start of a propagation, bound to the ids followed by "_0") and its current table
// (the values the user sees, bound to the ids). The pane implements it and registers itself while
// it exists; GUI-free code and tests find no pane until then.

namespace lumivo {

class CMeasuredValueTable;

class IMeasurementHost {
public:
    virtual ~IMeasurementHost() = default;

    virtual CMeasuredValueTable& GetStartTable() = 0;
    virtual CMeasuredValueTable& GetCurrentTable() = 0;
};

// The measured-values pane of the main frame, or null while there is none.
IMeasurementHost* GetDockedMeasurementPane();

// Registers the pane (null when it goes away) and returns the one registered before.
IMeasurementHost* SetDockedMeasurementPane(IMeasurementHost* pane);

}  // namespace lumivo
