/*
 * Binds numeric command ids to small closures, which is how a menu or ribbon command reaches the
 * code that works on the document's fields. One pass at setup fills the map, and nothing touches a
 * field until a command runs. Most closures forward to a free function that sees to its own undo
 * snapshot and update. A few tools open their dialog straight from here, and some of those take
 * the snapshot in the closure.
 */
#include "FieldCommands.h"

#include "CDocumentCommands.h"
#include "CLumivoDoc.h"
#include "CreatePulsePresenter.h"
#include "FieldCopies.h"
#include "FieldGridCommands.h"
#include "FieldImports.h"
#include "FieldNoiseCommands.h"
#include "GratingCompressorSearch.h"
#include "IDocumentPanes.h"
#include "IFieldCommandDialogs.h"
#include "MemoryCommands.h"

namespace lumivo {

// The stored closures hold plain pointers to doc and dialogs, so both must outlive every later
// call through the command map.
void RegisterFieldCommands(CDocumentCommands& commands, CLumivoDoc& doc, IFieldCommandDialogs& dialogs) {
    CLumivoDoc* d = &doc;
    IFieldCommandDialogs* ui = &dialogs;
    // Drops the id that the map passes to a handler, so an action serving several ids has to be
    // told apart by what it captures. The action is copied into the handler; the reference to
    // commands is needed only during registration.
    const auto on = [&commands](unsigned id, auto action) {
        commands.Register(id, [action](unsigned) { action(); });
    };

    // Pulse creation and grid.
    on(32811, [d, ui] { OnCreatePulse(*d, *ui); });
    on(202, [d, ui] { OnTrainOfPulses(*d, *ui); });
    on(192, [d, ui] { OnSetPulseEnergy(*d, *ui); });
    on(32773, [d] { OnFft(*d); });
    on(32781, [d] { OnInverseFft(*d); });
    on(187, [d] { OnDoubleSpectralRange(*d); });
    on(188, [d] { OnDoubleTemporalRange(*d); });
    // Unlike 188, which leaves zeros around the old samples, this fills the whole doubled window.
    // With n = 8, old sample 0 goes to 4 and 12, and old sample 4 to 8 and (12 + 4) % 16 = 0.
    on(36006, [d] { OnDoubleTemporalRangeByReplica(*d); });
    on(189, [d] { OnHalveSpectralRange(*d); });
    on(190, [d] { OnHalveTemporalRange(*d); });
    on(143, [d] { OnSetPositionToZero(*d); });

    // Noise, phase and selection.
    on(244, [d] { OnAddNoise(*d); });
    on(277, [d] { OnAddPoissonNoise(*d); });
    on(32895, [d] { OnAddQuantumNoise(*d); });
    on(33021, [d] { OnScrambleSpectralPhase(*d); });
    on(255, [d] { OnMakePartialIncoherent(*d); });
    on(231, [d] { OnZeroPhaseSpectrum(*d); });
    on(254, [d] { OnModulation(*d); });
    on(257, [d] { OnReverseIntensity(*d); });
    on(252, [d] { OnParabolicSpectrum(*d); });
    on(268, [d] { OnRamanResponseFunction(*d); });
    // SelectionOfView runs inside the closure, so the selection is read when the command is used,
    // not when it is registered.
    const auto selection = [&on, d](unsigned id, SelectionOperation operation) {
        on(id, [d, operation] { OnSelectionOperation(*d, operation, SelectionOfView(*d)); });
    };
    selection(33121, SelectionOperation::kClearReal);
    selection(33122, SelectionOperation::kClearImaginary);
    selection(36102, SelectionOperation::kZero);
    selection(36103, SelectionOperation::kZeroOutside);
    selection(32927, SelectionOperation::kZeroPhase);

    // Memory and second field.
    on(32980, [d] { OnSetMemory(*d); });
    on(33116, [d] { OnGetMemory(*d); });
    on(32981, [d] { OnClearMemory(*d); });
    on(32991, [d] { OnAddToMemory(*d, false); });
    on(32990, [d] { OnAddToMemory(*d, true); });
    on(32989, [d] { OnSwapMemory(*d); });
    on(32820, [d] { OnExchangeFields(*d); });
    on(32828, [d] { OnMergeFields(*d); });
    on(232, [d] { OnSetSecondPolarizationMode(*d); });
    on(33117, [d, ui] { OnCopyMultipulseAnalysis(*d, *ui); });

    // Imports.
    on(32920, [d] { OnImportAsciiPulse(*d); });
    on(251, [d] { OnImportAsciiSpectrumWithPhase(*d); });
    // Needs the dialogs because the energy question follows the import. That scaling takes no
    // snapshot of its own, as the import has already taken one.
    on(32847, [d, ui] { OnImportAsciiSpectrum(*d, *ui); });
    on(32818, [d] { OnImportAnalyserSpectrum(*d); });

    // Copies and tools.
    on(32817, [d, ui] { OnCopySpectrumWavelength(*d, *ui); });
    on(33020, [d, ui] { OnCopyDispersion(*d, *ui); });
    on(32842, [d, ui] { OnCopyLoss(*d, *ui); });
    on(240, [d, ui] {
        const CDataArrayComplex working(d->CurrentData.FirstField);
        d->PushUndo();
        ui->RunConvolution(*d, working);
    });
    // These dialogs change the first field while they are open; what they leave changed is one step
    // of undo.
    on(261, [d, ui] { d->ChangeUndoably([d, ui] { ui->RunConstantPhase(*d); }); });
    on(32923, [d, ui] { d->ChangeUndoably([d, ui] { ui->RunPhaseShifts(*d); }); });
    on(250, [d, ui] { d->ChangeUndoably([d, ui] { ui->RunFitParabolic(*d); }); });
    on(32841, [d, ui] { ui->RunDispersiveMedium(*d); });
    // Does nothing without panes, without a parameter pane or without a current set; the set is
    // fetched only after the pane tests pass.
    on(32957, [d, ui] {
        IDocumentPanes* panes = d->GetPanes();
        if (panes == nullptr || !panes->HasParameterPane()) return;
        if (CNLSEParameter* set = d->GetCurrentParameter(false, true)) ui->RunRateEquationResults(*d, *set);
    });
    on(170, [d, ui] {
        OnRecompressAtOptimalGratingDistance(
            *d, [d, ui](CRecompressSettings& settings) { return ui->EditRecompressSettings(*d, settings); });
    });
}

}  // namespace lumivo
