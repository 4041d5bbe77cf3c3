#pragma once
// One table of typed names for every kind of name that must be unique (the
// chart's entries, customers, suppliers, bank accounts): which of them are
// the name "Banca Beta" or the name " Affitti" (kept with a blank before it,
// as older data may hold it) in other letters or blanks, and which are other
// names.

#include <QString>
#include <vector>

namespace testsupport {

struct NameClashCase {
    const char* typed;
    bool taken;  // one of the two names stored, but for letter case and outer blanks
};

// The two names a test stores before it runs the table.
inline QString StoredClashName() { return QStringLiteral("Banca Beta"); }
inline QString StoredClashNameWithBlank() { return QStringLiteral(" Affitti"); }

inline const std::vector<NameClashCase>& NameClashCases() {
    static const std::vector<NameClashCase> cases = {
        {"Banca Beta", true},
        {"banca beta", true},
        {"BANCA BETA", true},
        {"  bAnCa BeTa  ", true},
        {"Banca Beta\u00a0", true},  // a no-break blank after it is a blank
        {"affitti", true},
        {"  AFFITTI ", true},
        {"Banca  Beta", false},  // blanks inside the name count
        {"Banca Bet\u00e0", false},  // an accent is a letter of its own
        {"Banca Bet", false},
        {"Banca Beta 2", false},
        {"Affitti passivi", false},
    };
    return cases;
}

}  // namespace testsupport
