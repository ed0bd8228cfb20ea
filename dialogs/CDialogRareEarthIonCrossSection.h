#pragma once
// "Emission Absorption Cross Section": edits the 2 × 15 Gaussian peaks of the rare-earth cross
// sections of a parameter set in place, the McCumber choice, four built-in fibres, ".csf" files,
// and plots the resulting curves over wavelength.

#include <array>

#include "CMyDialog.h"

namespace lumivo {

class CCrossSection;
class CCrossSectionPlotData;
class CCrossSectionPlotWindow;

class CDialogRareEarthIonCrossSection : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 385;
    static constexpr int kRows = 15;
    enum {
        kIdPlot = 1389,
        kIdPresets = 1391,
        kIdMcCumber = 2106,
        kIdLoad = 1288,
        kIdSave = 1407,
    };
    // Per table row: cross section, centre, width.
    using RowIds = std::array<std::array<int, 3>, kRows>;
    static const RowIds kIdEmission;
    static const RowIds kIdAbsorption;

    explicit CDialogRareEarthIonCrossSection(wxWindow* parent);

    // Shown when a ".csf" file cannot be written.
    static constexpr const char* kTextSaveFailed = "The cross section file could not be written.";
    // Shown when a chosen ".csf" file cannot be opened or is no cross-section file; nothing changes.
    static constexpr const char* kTextLoadFailed = "The cross section file could not be read.";

    // Draws the plot again from the parameter set.
    void RefreshPlot();

protected:
    bool OnInitDialog() override;
    // Enter closes the dialog with OK.
    bool OnApply() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnPreset();
    void OnLoad();
    void OnSave();

    CCrossSectionPlotWindow* m_plot = nullptr;
};

// Paints the dialog's plot of crossSection on dc (cleared, size pixels): every peak's absorption and
// emission, the total emission, the two sums and the wavelength axis. data holds the sampled curves.
void DrawCrossSectionPlot(wxDC& dc, wxSize size, const CCrossSection& crossSection,
                          CCrossSectionPlotData& data);

}  // namespace lumivo
