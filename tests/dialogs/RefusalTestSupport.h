#pragma once
// A table of values a dialog must refuse: each is typed beside a good edit, OK must keep the dialog
// open with the expected message, and nothing may be stored. Each case puts the fields back.

#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogsTestSupport.h"

namespace lumivo::test {

struct RefusedCase {
    int id;
    const char* text;
    std::string message;
};

// okOwner holds the OK button (a dialog or a property sheet); fields holds the edits (the dialog
// itself or a page). goodId, when it is not the refused field, gets goodText as a good edit beside
// the bad one. nothingStored checks the edited data after each refusal.
inline void ExpectRefusedOneByOne(wxTopLevelWindow* okOwner, wxWindow* fields, std::vector<std::string>& messages,
                                  const std::vector<RefusedCase>& cases, int goodId, const char* goodText,
                                  const std::function<void(const char*)>& nothingStored) {
    for (const RefusedCase& c : cases) {
        const bool besides = c.id != goodId;
        const std::string before = TextOf(fields, c.id);
        const std::string goodBefore = TextOf(fields, goodId);
        if (besides) Type(fields, goodId, goodText);
        Type(fields, c.id, c.text);
        messages.clear();
        ClickButton(okOwner, wxID_OK);
        EXPECT_TRUE(okOwner->IsShown()) << c.text;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.text;
        nothingStored(c.text);
        Type(fields, c.id, before);
        if (besides) Type(fields, goodId, goodBefore);
    }
}

}  // namespace lumivo::test
