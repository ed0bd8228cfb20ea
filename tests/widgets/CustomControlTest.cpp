// The small custom controls: the picture, the white plot area and the expression field's help button.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "CDialogParserHelp.h"
#include "CFormulaParser.h"
#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "CWndPlot.h"

namespace lumivo {
namespace {

// Converts the whole bitmap on every call, which is fine for a few probes. Callers end the scope
// of their wxMemoryDC first, so the bitmap is no longer selected into a DC when it is read.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
    wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxBitmap Filled(int width, int height, const wxColour& colour) {
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // Deselecting detaches the bitmap from the DC, so the caller can select it into a DC of its
    // own.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

class CustomControlTest : public testing::Test {
protected:
    CustomControlTest() { frame->Show(); }
    // Destroying the frame also deletes its child windows, so the tests never delete the controls
    // they create with new.
    ~CustomControlTest() override { frame->Destroy(); }
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "controls");
};

TEST_F(CustomControlTest, PictureIsDrawnAtTheTopLeft) {
    auto* picture = new CStaticPNG(frame, 1401, wxDefaultPosition, wxSize(40, 40));
    picture->SetPicture(Filled(10, 6, *wxRED));
    EXPECT_EQ(picture->GetMinSize(), wxSize(10, 6));
    // The target is larger than the picture and blue, so any pixel Draw leaves alone stays
    // recognisable.
    wxBitmap target = Filled(40, 40, *wxBLUE);
    {
        wxMemoryDC dc(target);
        picture->Draw(dc);
    }
    // A 10 by 6 picture at the origin covers x 0 to 9 and y 0 to 5: (9, 5) is its last pixel,
    // while (10, 5) and (9, 6) lie just outside.
    EXPECT_EQ(PixelAt(target, 0, 0), *wxRED);
    EXPECT_EQ(PixelAt(target, 9, 5), *wxRED);
    EXPECT_EQ(PixelAt(target, 10, 5), *wxBLUE);
    EXPECT_EQ(PixelAt(target, 9, 6), *wxBLUE);
    EXPECT_FALSE(picture->LoadPng("/nonexistent/picture.png"));
}

TEST_F(CustomControlTest, PlotAreaIsPlainWhite) {
    auto* plot = new CWndPlot(frame, CWndPlot::kControlId, wxDefaultPosition, wxSize(30, 20));
    // The corner checks below rely on exactly this size: (29, 19) is the last pixel inside and
    // (30, 20) the first one diagonally outside.
    plot->SetSize(30, 20);
    // The literal number pins the value of kControlId, so changing the constant fails here.
    EXPECT_EQ(frame->FindWindow(1665), plot);
    wxBitmap target = Filled(40, 30, *wxBLACK);
    {
        wxMemoryDC dc(target);
        plot->PaintBackground(dc);
    }
    EXPECT_EQ(PixelAt(target, 0, 0), *wxWHITE);
    EXPECT_EQ(PixelAt(target, 29, 19), *wxWHITE);
    EXPECT_EQ(PixelAt(target, 30, 20), *wxBLACK);
}

// Records the help dialog it was about to show instead of showing it.
class RecordingParserEdit : public CParserEdit {
public:
    using CParserEdit::CParserEdit;
    void PressHelpButton() { OnButtonClick(); }
    int shown = 0;
    CFormulaParser* parserOfHelp = nullptr;

protected:
    // Overridden so that no dialog opens and the test runs on without user input; only the parser
    // pointer is kept for later comparison.
    void ShowHelp(CDialogParserHelp& help) override {
        ++shown;
        parserOfHelp = help.m_pParser;
        EXPECT_EQ(help.GetTitle(), "Click on item to see description");
    }
};

TEST_F(CustomControlTest, ExpressionFieldHandsItsParserToTheHelp) {
    auto* edit = new RecordingParserEdit(frame, 1402);
    // A made-up address that must never be dereferenced; the test only compares it.
    auto* parser = reinterpret_cast<CFormulaParser*>(0x2000);  // only handed on, never used
    edit->PressHelpButton();
    EXPECT_EQ(edit->shown, 0);  // no help before SetParser(..., true)
    // A parser alone is not enough: with false as second argument the press still shows nothing.
    edit->SetParser(parser, false);
    edit->PressHelpButton();
    EXPECT_EQ(edit->shown, 0);
    const int hiddenWidth = edit->GetButtonSize().x;
    edit->SetParser(parser, true);
    EXPECT_GT(edit->GetButtonSize().x, hiddenWidth);  // the help button shows
    edit->PressHelpButton();
    EXPECT_EQ(edit->shown, 1);
    EXPECT_EQ(edit->parserOfHelp, parser);
    EXPECT_TRUE(edit->IsEditable());
}

}  // namespace
}  // namespace lumivo
