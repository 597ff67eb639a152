// The vocabulary known at start: all 86 names, each with an operator record
// of its own, and the names that share one routine.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "scrnps/interp/operator_table.h"
#include "scrnps/interp/ps_object.h"

namespace {

// Pins the operator vocabulary by comparing this list with the built-in table, then registering
// the operators and looking each name up in the dictionary. Position matters, since entry i must
// equal the table's entry i, so a new operator belongs at the same index in both. The lookups
// gather two sets, one of records and one of routines, which tell a name with its own record from
// a name that merely shares a routine. Adding an operator or an alias also changes the totals
// expected below.
const char* const NAMES[] = {"=",
                             "[",
                             "{",
                             "]",
                             "}",
                             "add",
                             "arc",
                             "array",
                             "bind",
                             "clip",
                             "clippath",
                             "closepath",
                             "copy",
                             "cos",
                             "counttomark",
                             "currentgray",
                             "currentlinewidth",
                             "currentmatrix",
                             "currentpoint",
                             "curveto",
                             "cvs",
                             "def",
                             "div",
                             "dup",
                             "eq",
                             "exch",
                             "exit",
                             "false",
                             "fill",
                             "findfont",
                             "for",
                             "grestore",
                             "gsave",
                             "if",
                             "ifelse",
                             "image",
                             "index",
                             "lineto",
                             "lt",
                             "mark",
                             "matrix",
                             "moveto",
                             "mul",
                             "neg",
                             "newpath",
                             "pop",
                             "repeat",
                             "restore",
                             "rlineto",
                             "roll",
                             "rmoveto",
                             "rotate",
                             "save",
                             "scale",
                             "scalefont",
                             "setdash",
                             "setfont",
                             "setgray",
                             "setlinecap",
                             "setlinejoin",
                             "setlinewidth",
                             "setmatrix",
                             "setrgbcolor",
                             "showpage",
                             "sin",
                             "string",
                             "stroke",
                             "sub",
                             "translate",
                             "true",
                             "Bold",
                             "Italic",
                             "Kdot",
                             "Ketetra",
                             "Kfstroke",
                             "Kistroke",
                             "Kpend",
                             "KelvPictureEnd",
                             "Kpstart",
                             "KelvPictureStart",
                             "Ksboxa",
                             "KelvScale",
                             "Kscale",
                             "Kshowa",
                             "Ktetra",
                             "Plain"};

TEST(Vocabulary, EveryNameIsRegisteredInOrderWithItsOwnRecord) {
    // Catches a slip in the list itself before it is indexed: without the comma between "add" and
    // "arc" the compiler would join them into "addarc" and leave 85 entries.
    ASSERT_EQ(std::size(NAMES), 86u);
    for (int i = 0; i < OPERATOR_COUNT; ++i) {
        // Compares the characters, not the pointers, and goes on after a mismatch. One name
        // inserted in the table therefore shows up as a run of failures, and the lowest index
        // printed is where the two lists part.
        EXPECT_STREQ(OPERATOR_TABLE[i].name, NAMES[i]) << i;
    }
    // The comparison above reads the table directly, but dict_lookup below needs the names to be
    // registered first.
    register_operators();
    // Holds addresses, so two records with equal contents still count as two.
    std::set<const PsObject*> records;
    std::set<OperatorRoutine> routines;
    for (const char* name : NAMES) {
        SCOPED_TRACE(name);
        const PsObject* record = dict_lookup(name);
        // Stops here on any other type, because value.routine has a meaning only in an Operator
        // record.
        ASSERT_EQ(record->type, Operator);
        // The insertion reports false if an earlier name gave the same address. "[" and "mark"
        // must pass this with two records, although both hold one routine.
        EXPECT_TRUE(records.insert(record).second);
        routines.insert(record->value.routine);
    }
    // Three pairs share a routine; Plain, Bold and Italic only act alike.
    EXPECT_EQ(routines.size(), 83u);
    // Each pair takes one from the total, 86 - 3 = 83, but the total cannot tell which names are
    // paired: if "[" and "mark" were split while two other names were merged, it would still be
    // 83. Naming the pairs closes that gap.
    const char* const shared[][2] = {
        {"[", "mark"}, {"Kpend", "KelvPictureEnd"}, {"Kpstart", "KelvPictureStart"}};
    for (const auto& pair : shared) {
        // No type check is needed here, since the loop over NAMES has already found each of these
        // names to be an Operator.
        EXPECT_EQ(dict_lookup(pair[0])->value.routine, dict_lookup(pair[1])->value.routine)
            << pair[0];
    }
}

} // namespace
