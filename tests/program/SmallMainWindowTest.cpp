// The main window made smaller than its docked panes need, as a user may drag it: the panes' lists,
// text and check boxes stay at the least size GTK can draw them at, going on under their pane's edge,
// and GTK reports no critical error or warning about a control given less.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <string>

#include "CMainFrame.h"
#include "CMeasurementListBox.h"
#include "CWndDockedComment.h"
#include "CWndDockedGraph.h"
#include "CWndDockedMeasurement.h"
#include "CWndDockedViewProperties.h"
#include "ProgramTestSupport.h"
#include "TKeptWhole.h"

namespace lumivo {
namespace {

// What the process writes to its standard error while this lives, where GLib prints GTK's critical
// errors and warnings.
class CapturedStandardError {
public:
    CapturedStandardError() : m_file(std::tmpfile()) {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        if (m_file != nullptr && m_saved >= 0) dup2(fileno(m_file), STDERR_FILENO);
    }
    ~CapturedStandardError() {
        Restore();
        if (m_file != nullptr) std::fclose(m_file);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Ends the capture (and shows the text on the real standard error too); what was written.
    std::string Text() {
        Restore();
        std::string text;
        if (m_file == nullptr) return text;
        std::rewind(m_file);
        char buffer[4096];
        for (size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            text.append(buffer, read);
        std::fputs(text.c_str(), stderr);
        return text;
    }

private:
    void Restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    std::FILE* m_file;
    int m_saved = -1;
};

bool GtkReported(const std::string& text) {
    return text.find("Gtk-CRITICAL") != std::string::npos || text.find("Gtk-WARNING") != std::string::npos;
}

TEST(SmallMainWindow, ThePanesKeepTheirControlsWholeAndGtkReportsNothing) {
    test::ScopedConfig config("lumivo-small-window");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    const wxRect area = wxDisplay(0u).GetClientArea();
    test::SettleUntil([&] { return test::XRectOf(*frame) == area; });

    // Enough lines that the message pane scrolls, as after a few runs.
    CWndDockedComment* messages = frame->GetCommentPane();
    for (int line = 0; line < 100; ++line) messages->AppendLine("line " + std::to_string(line));
    test::PumpIdle();

    // Narrow: the measured graphs keep a few pixels beside the column of the measured values; low:
    // the docks keep 150 pixels, less than the three panes of that column need.
    CWndDockedMeasurement* measurements = frame->GetMeasurementPane();
    const int columnRight = measurements->GetScreenRect().GetRight() - frame->GetScreenRect().x;
    const int chrome = frame->GetSize().y - frame->GetDockManager().GetManagedWindow()->GetSize().y;
    const wxRect small(area.x + 20, area.y + 20, columnRight + 70, chrome + 150);
    CapturedStandardError gtk;
    frame->Maximize(false);
    if (test::XHasWindowManager()) test::SettleUntil([&] { return !frame->IsMaximized(); });
    frame->SetSize(small);
    EXPECT_TRUE(test::SettleUntil([&] { return test::XRectOf(*frame) == small; }));
    test::PumpIdle();
    const std::string reported = gtk.Text();

    // The window is small enough that the panes cannot show their controls whole.
    CMeasurementListBox* list = measurements->GetList();
    const int listLeast = ScrollBarsLeastSize(*list).y;
    ASSERT_GT(listLeast, 0);
    ASSERT_LT(measurements->GetClientSize().y - list->GetPosition().y, listLeast);
    CWndDockedGraph* graph = frame->GetGraphPane();
    auto* logX = dynamic_cast<wxCheckBox*>(graph->FindWindow(CWndDockedGraph::kIdLogX));
    ASSERT_NE(logX, nullptr);
    ASSERT_LT(graph->GetClientSize().x - logX->GetPosition().x, logX->GetBestSize().x);

    EXPECT_GE(list->GetSize().y, listLeast);
    wxWindow* grid = frame->GetViewPropertiesPane()->FindWindow(CWndDockedViewProperties::kIdGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_GE(grid->GetSize().y, ScrollBarsLeastSize(*grid).y);
    EXPECT_GE(messages->GetEdit()->GetSize().y, ScrollBarsLeastSize(*messages->GetEdit()).y);
    for (int id : {CWndDockedGraph::kIdLogX, CWndDockedGraph::kIdLogY}) {
        wxWindow* box = graph->FindWindow(id);
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << box->GetLabel();
    }
    EXPECT_FALSE(GtkReported(reported)) << reported;
}

}  // namespace
}  // namespace lumivo
