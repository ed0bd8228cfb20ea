#pragma once
// The places where the XML parser reads a tag's attributes, for the tests of every reader of XML
// files: each form puts a list of attributes into a well-formed host text (a whole document or one
// record of it) where the parser reads them, whatever stands before them, or, for the forms the parser
// does not read as markup, where it reads them as text. The parser compares each attribute's name with
// those before it on its tag, so a tag of many costs it the square of their number: a reader refuses
// more than 16 on any tag it would read, and reads the host as before with up to 16.
//
// A host has at least two start tags and an end tag, all without attributes of their own but the
// first, and no blank after a tag's name: "<lumivo><r><v type=\"int\">7</v></r></lumivo>" is one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace lumivo::test {

// count attributes named a0, a1, ... with the value given (empty), a blank before each or none between.
inline std::string AttributeList(int count, bool blanks = true, const std::string& value = "''") {
    std::string list;
    list.reserve(static_cast<size_t>(count) * (value.size() + 9));
    for (int k = 0; k < count; ++k) {
        if (blanks || k == 0) list.push_back(' ');
        list.push_back('a');
        list.append(std::to_string(k));
        list.push_back('=');
        list.append(value);
    }
    return list;
}

struct AttributeForm {
    const char* name;
    std::string (*place)(const std::string& host, int count);
    bool parsed = true;  // whether the parser reads the attributes as a tag's
};

namespace attribute_forms {

// The offset just after the name of the n-th start tag (from 0).
inline size_t AfterStartTagName(const std::string& host, int n) {
    size_t at = 0;
    for (int k = 0; k <= n; ++k) {
        at = host.find('<', at);
        while (at != std::string::npos && (host[at + 1] == '/' || host[at + 1] == '!' || host[at + 1] == '?'))
            at = host.find('<', at + 1);
        EXPECT_NE(at, std::string::npos) << host;
        ++at;
    }
    return host.find_first_of(" />", at);
}
inline std::string Insert(std::string host, size_t at, const std::string& text) {
    return host.insert(at, text);
}
// The offset of the '>' that ends the first end tag, or the last.
inline size_t EndTagEnd(const std::string& host, bool last) {
    const size_t at = last ? host.rfind("</") : host.find("</");
    EXPECT_NE(at, std::string::npos) << host;
    return host.find('>', at);
}
// The offset of the '<' of the second start tag.
inline size_t SecondStartTag(const std::string& host) { return host.rfind('<', AfterStartTagName(host, 1)); }
// count attributes on the second start tag, with markup put before that tag.
inline std::string OnSecondTag(const std::string& host, int count, const std::string& markup = "") {
    return Insert(Insert(host, AfterStartTagName(host, 1), AttributeList(count)), SecondStartTag(host),
                  markup);
}

}  // namespace attribute_forms

inline std::vector<AttributeForm> AttributeForms() {
    using namespace attribute_forms;
    return {
        {"on a start tag", [](const std::string& host, int count) { return OnSecondTag(host, count); }},
        {"on an end tag",
         [](const std::string& host, int count) {
             return Insert(host, EndTagEnd(host, false), AttributeList(count));
         }},
        {"on the last end tag",
         [](const std::string& host, int count) {
             return Insert(host, EndTagEnd(host, true), AttributeList(count));
         }},
        {"on an end tag with blanks before its '/' and '>'",
         [](const std::string& host, int count) {
             const size_t end = EndTagEnd(host, false);
             return Insert(Insert(host, end, AttributeList(count) + " \n"), host.rfind("</", end) + 1, " \t");
         }},
        {"on an end tag closed by \"/>\", an empty element to the parser",
         [](const std::string& host, int count) {
             return Insert(host, SecondStartTag(host), "</e" + AttributeList(count) + "/>");
         }},
        {"on a start tag with a blank after its '<'",
         [](const std::string& host, int count) {
             return Insert(OnSecondTag(host, count), SecondStartTag(host) + 1, " ");
         }},
        {"without blanks between them",
         [](const std::string& host, int count) {
             return Insert(host, AfterStartTagName(host, 1), " " + AttributeList(count, false));
         }},
        {"with values holding '>', '<' and the other quote",
         [](const std::string& host, int count) {
             return Insert(host, AfterStartTagName(host, 1), AttributeList(count, true, "'>\"<'"));
         }},
        {"after \"<!-x>\"",
         [](const std::string& host, int count) { return OnSecondTag(host, count, "<!-x>"); }},
        {"after \"<![x>\"",
         [](const std::string& host, int count) { return OnSecondTag(host, count, "<![x>"); }},
        {"after \"<![CDATA>\"",
         [](const std::string& host, int count) { return OnSecondTag(host, count, "<![CDATA>"); }},
        {"after a declaration of the document type with '>' in quotes",
         [](const std::string& host, int count) {
             return OnSecondTag(host, count, "<!DOCTYPE x [<!ENTITY e \">\">]>");
         }},
        {"after a comment and character data holding tags",
         [](const std::string& host, int count) {
             return OnSecondTag(host, count, "<!-- <x a='1'> -- > --><![CDATA[ <y> ]] ]]>");
         }},
        {"on a tag after the last end tag",
         [](const std::string& host, int count) { return host + "<x" + AttributeList(count) + "/>"; }},
        {"on an end tag after the last end tag",
         [](const std::string& host, int count) { return host + "</x" + AttributeList(count) + ">"; }},
        {"on a tag followed by a zero byte",
         [](const std::string& host, int count) {
             return OnSecondTag(host, count) + std::string(1, '\0') + "</x>";
         }},
        // The parser reads none of these as a tag's attributes.
        {"in a comment",
         [](const std::string& host, int count) {
             return Insert(host, SecondStartTag(host), "<!-- <x" + AttributeList(count) + "> -->");
         },
         false},
        {"in character data",
         [](const std::string& host, int count) {
             return Insert(host, SecondStartTag(host), "<![CDATA[<x" + AttributeList(count) + ">]]>");
         },
         false},
        {"in an attribute's value",
         [](const std::string& host, int count) {
             return Insert(host, AfterStartTagName(host, 1), " note=\"<x" + AttributeList(count) + ">\"");
         },
         false},
    };
}

// Reads each form of the host through read, which tells what it got from a text: with 16 attributes
// the same as from the host without them (17 for the forms the parser does not read, and many); with
// 17 and many, refused. A reader that read many attributes in the parser took seconds to minutes: it
// runs in a child process given a few seconds of processor time. With parsedOnly, the forms the
// parser does not read are left out.
inline void ExpectEveryFormRead(const std::string& host, int many, const std::string& refused,
                                const std::function<std::string(const std::string& text)>& read,
                                bool parsedOnly = false) {
    for (const AttributeForm& form : AttributeForms()) {
        if (parsedOnly && !form.parsed) continue;
        SCOPED_TRACE(form.name);
        const std::string plain = read(form.place(host, 0));
        EXPECT_EQ(read(form.place(host, 16)), plain);
        EXPECT_EQ(read(form.place(host, 17)), form.parsed ? refused : plain);
        const std::string expected = form.parsed ? refused : plain;
        const std::string text = form.place(host, many);
        const ChildResult result = RunInChild([&] { return read(text) == expected; }, 0, 5);
        EXPECT_TRUE(result.exited && result.readResult) << many << " attributes: " << result.Describe();
    }
}

}  // namespace lumivo::test
