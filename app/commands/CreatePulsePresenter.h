#pragma once
// The rules of the create-pulse dialog without its window: the rounding of the point count, the spin
// steps with the coupling of pulse energy and average power, the four places a new pulse can go, the
// regeneration of the document's fields after every change, Apply, and what OK and Cancel leave behind.
// The dialog (dialogs/CDialogCreatePulse) moves its controls into the edited parameter set and calls
// these; "Create pulse ..." (OnCreatePulse) opens it.

#include <string>

#include "CDataArrayComplex.h"

namespace lumivo {

class CLumivoDoc;
class CNLSEParameter;
class IFieldCommandDialogs;

// Where the dialog puts the pulse it creates (its four check boxes, in this order).
enum class CreatePulseTarget : int {
    kCreateInFirst = 0,
    kAddToFirst = 1,
    kCreateInSecond = 2,
    kAddToSecond = 3
};

class CCreatePulsePresenter {
public:
    // Smallest and largest exponent of the point count (16 ... 1048576 samples).
    static constexpr int kMinSizeExponent = 4;
    static constexpr int kMaxSizeExponent = 20;

    explicit CCreatePulsePresenter(CLumivoDoc* doc) : m_pDoc(doc) {}

    // ---- Rules without state ----
    // The stored point count rounded up to a power of two within 16 ... 1048576 (0 and below give 16).
    static int RoundedPointCount(int stored);
    // The size list's item of a rounded count (16 is item 0).
    static int SizeItem(int pointCount);
    // One step of a spin whose value is positive: d = 10^floor(log10 |v|); up v + d, down v − d while
    // v > 2d, else v − 0.1 d (3 → 2, 2 → 1.9, 1 → 0.9). 0 steps up to 1 and stays 0 down; a value that
    // is not finite stays.
    static double PositiveStep(double value, bool up);
    // One step of a spin whose value has a sign: v ± d, or ±1 from 0.
    static double SignedStep(double value, bool up);
    // The vacuum length of the whole window (m) for the half window in ps; 0 when not finite.
    static double VacuumLength(double halfIntervalPs);

    // ---- The dialog's life ----
    // At the dialog's initialisation: takes the document's state as the one Cancel returns to, keeps
    // the expression of the repetition rate and rounds the stored point count (row 85). Returns the
    // size list's item.
    int Initialise();
    // A size picked from the list: row 85 := 2^(item + 4), clamped. Returns the item to show.
    int SelectSize(int item);
    // "Apply": an undo snapshot, the document's state and the repetition rate's text kept anew.
    void Apply();
    // Cancel: the repetition rate's expression as it was when the dialog opened or at the last Apply.
    void CancelRepetitionRate();
    // The state kept for Cancel goes back into the document (the opener's Cancel).
    void RestoreDocument();

    // Creates the pulse of the edited set and places it as the target says. createWith (may be null:
    // the document's current set) is the set the creation runs on and the document parser is bound to.
    // When creation fails (a pulse file that cannot be read) the fields stay. With runUpdate the
    // central update follows, also after a failure. False without a document or a set.
    bool RegeneratePulse(bool runUpdate, CNLSEParameter* createWith);

    // ---- Spins: each writes the stepped value ("%g") into the edited set ----
    // Half window, duration (87), wavelength (93).
    void StepHalfInterval(bool up);
    void StepPositiveRow(int row, bool up);
    // Temporal shift (94), chirp (91): from the stored value.
    void StepSignedRow(int row, bool up);
    // Energy (89), average power (90), repetition rate (88), then the partner follows: after 88 or
    // 89 power := rate × energy, after 90 energy := power / rate (0 for a rate of 0).
    void StepCoupledRow(int row, bool up);

    // ---- Target ----
    void SetTarget(CreatePulseTarget target);
    CreatePulseTarget GetTarget() const;

    CLumivoDoc* m_pDoc = nullptr;            // not owned
    CNLSEParameter* m_pParameter = nullptr;  // the edited set, not owned; null without a main window
    // The four exclusive target flags, bound to the check boxes 1878, 1872, 1880, 1869.
    int m_bCreateFirst = 1;
    int m_bAddFirst = 0;
    int m_bCreateSecond = 0;
    int m_bAddSecond = 0;

    // Whether Apply kept a state (and an undo step) while the dialog was open.
    bool m_bApplied = false;
    // The document's state when the dialog opened, or at the last Apply.
    int m_savedUseSecondField = 0;
    CDataArrayComplex m_savedFirst;
    CDataArrayComplex m_savedSecond;
    std::string m_savedRepetitionRate;

private:
    void TakeSavedState();
    // The pulse of the last regeneration; kept, so that its buffers and transform plans are reused.
    CDataArrayComplex m_created;
    void SetRowValue(int row, double value);
};

// "Create pulse ..." (32811): pushes an undo snapshot and runs the dialog (runDialog, true for OK).
// OK keeps the fields, clears a second field of another size when it is out of use or the user
// agrees, hands the pulse shape's constants to the measured-values pane and updates with the set
// prepared; Cancel takes the snapshot back and restores the fields, and leaves the modified flag as
// it was when neither an Apply nor the edits of the pulse kept in the set changed anything.
void OnCreatePulse(CLumivoDoc& doc, IFieldCommandDialogs& dialogs);

}  // namespace lumivo
