// The sheet under the spreadsheet window: number formats, typed entries,
// formulas, sorting, inserting and deleting, and the workbook files it is
// written to and read back from.

#include "shared/spreadsheet/Sheet.h"
#include "shared/spreadsheet/SheetPrint.h"
#include "shared/spreadsheet/Workbook.h"
#include "tests/support/QtTestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QDate>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <cmath>
#include <zip.h>

using namespace sheet;

namespace {

// The texts of column `c`, rows r1 … r2, as shown.
QStringList column(const Sheet& s, int c, int r1, int r2) {
    QStringList out;
    for (int r = r1; r <= r2; ++r) out << s.displayText(r, c);
    return out;
}

// The texts of row r, columns c1 to c2, as shown.
QStringList row(const Sheet& s, int r, int c1, int c2) {
    QStringList out;
    for (int c = c1; c <= c2; ++c) out << s.displayText(r, c);
    return out;
}

// What differs between two formats, for the failure message.
QString styleDiff(const Style& a, const Style& b) {
    QStringList d;
    // Each check adds a label only when its group of attributes differs, so the result is empty
    // when both styles match in every group.
    if (a.numberFormat != b.numberFormat) d << QStringLiteral("format ") + a.numberFormat + QStringLiteral("/") + b.numberFormat;
    if (a.fontName != b.fontName || a.fontSize != b.fontSize) d << QStringLiteral("font ") + a.fontName + QStringLiteral("/") + b.fontName;
    if (a.bold != b.bold || a.italic != b.italic || a.underline != b.underline || a.strike != b.strike) d << QStringLiteral("font style");
    // Colours are printed in hex, so the two values read side by side.
    if (a.fontColor != b.fontColor) d << QStringLiteral("colour %1/%2").arg(a.fontColor, 0, 16).arg(b.fontColor, 0, 16);
    if (a.hAlign != b.hAlign || a.vAlign != b.vAlign || a.wrap != b.wrap || a.rotation != b.rotation) d << QStringLiteral("alignment");
    if (a.border != b.border) d << QStringLiteral("borders");
    if (a.borderColor != b.borderColor) d << QStringLiteral("border colours");
    if (a.pattern != b.pattern || a.patternFg != b.patternFg || a.patternBg != b.patternBg)
        d << QStringLiteral("fill %1 %2 %3/%4 %5 %6").arg(a.pattern).arg(a.patternFg, 0, 16).arg(a.patternBg, 0, 16)
                 .arg(b.pattern).arg(b.patternFg, 0, 16).arg(b.patternBg, 0, 16);
    // The labels are joined into one line for QVERIFY2's message.
    return d.join(QStringLiteral(", "));
}

// The names of the entries of a zip file.
QStringList zipEntries(const QString& path) {
    QStringList out;
    int err = 0;
    // Opened read only. If the file cannot be opened the list is empty, so the entry checks that
    // use it fail instead of crashing.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return out;
    // Entries are indexed from 0 to the count less one, and their names are read as UTF-8.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    // zip_discard closes the archive without writing anything back.
    zip_discard(z);
    return out;
}

}  // namespace

class TestSheetLogic : public QObject {
    Q_OBJECT

private slots:
    void numberFormats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        // Formats are in the sheet's notation: a dot groups thousands and a comma marks decimals.
        QTest::newRow("general whole") << 1234.0 << "general" << "1234";
        // An empty format shows the same as "general".
        QTest::newRow("general fraction") << 1234.5 << "" << "1234,5";
        // General shows up to ten decimals: 1/3 gives "0,3333333333".
        QTest::newRow("general third") << 1.0 / 3 << "general" << "0,3333333333";
        QTest::newRow("general zero") << 0.0 << "" << "0";
        // "#" rounds to a whole number, so 1234.5 shows 1235.
        QTest::newRow("hash") << 1234.5 << "#" << "1235";
        // "#" shows nothing at all for zero.
        QTest::newRow("hash zero") << 0.0 << "#" << "";
        QTest::newRow("one decimal") << 2.25 << "0,0" << "2,3";
        // 2.675 is stored as a double slightly below 2.675, yet it still shows "2,68".
        QTest::newRow("two decimals") << 2.675 << "0,00" << "2,68";
        QTest::newRow("three decimals") << -1.5 << "0,000" << "-1,500";
        QTest::newRow("grouping") << 1234567.0 << "#.###" << "1.234.567";
        QTest::newRow("grouping one decimal") << 1234.56 << "#.##0,0" << "1.234,6";
        QTest::newRow("amount") << 1234.5 << "#.##0,00" << "1.234,50";
        QTest::newRow("amount small") << 0.5 << "#.##0,00" << "0,50";
        // Grouping and the minus sign work together: -98765.432 shows "-98.765,43".
        QTest::newRow("amount negative") << -98765.432 << "#.##0,00" << "-98.765,43";
        QTest::newRow("quantity") << 1500.4 << "#.##0" << "1.500";
        // After ";" comes the format for negatives. -5 uses it without its minus sign, giving
        // "(5,00)".
        QTest::newRow("negative section") << -5.0 << "#.##0,00;(#.##0,00)" << "(5,00)";
        // Quoted text is copied into the result as it stands.
        QTest::newRow("quoted text") << 12.0 << "\"EUR \"#.##0,00" << "EUR 12,00";
        // "%" multiplies by 100: 0.255 becomes 25.5, with one decimal.
        QTest::newRow("percent") << 0.255 << "0,0%" << "25,5%";
    }
    void numberFormats() {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(FormatValue(value, format), shown);
    }

    void formatNotationSwapsSeparators() {
        // The file notation swaps the two separators; "general" becomes "General".
        QCOMPARE(FormatToFileNotation(QStringLiteral("#.##0,00")), QStringLiteral("#,##0.00"));
        QCOMPARE(FormatToFileNotation(QStringLiteral("general")), QStringLiteral("General"));
        // Separators inside quotes are left alone, and only those outside are swapped.
        QCOMPARE(FormatToFileNotation(QStringLiteral("\"a.b,c\" 0,0")), QStringLiteral("\"a.b,c\" 0.0"));
        QCOMPARE(FormatFromFileNotation(QStringLiteral("#,##0.00")), QStringLiteral("#.##0,00"));
        // "General" in a file maps back to the empty format, not to "general".
        QCOMPARE(FormatFromFileNotation(QStringLiteral("General")), QString());
    }

    void typedEntries_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edit");
        // Each row gives the entry typed, the kind the cell then holds, its shown text and its
        // edit text.
        QTest::newRow("number with comma") << "1234,5" << int(Kind::Number) << "1234,5" << "1234,5";
        // A grouped entry is stored as the number 1234.56, so its grouping is not shown back.
        QTest::newRow("number grouped") << "1.234,56" << int(Kind::Number) << "1234,56" << "1234,56";
        QTest::newRow("negative") << "-12" << int(Kind::Number) << "-12" << "-12";
        QTest::newRow("text") << "Rossi Mario" << int(Kind::Text) << "Rossi Mario" << "Rossi Mario";
        // A leading apostrophe keeps the digits as text. It is hidden in the shown text but kept
        // in the edit text.
        QTest::newRow("code kept as text") << "'00123" << int(Kind::Text) << "00123" << "'00123";
        // A date is not read as a number, so it stays text.
        QTest::newRow("date stays text") << "15/03/2024" << int(Kind::Text) << "15/03/2024" << "15/03/2024";
        // A9 holds 10, so "=A9*2" shows 20 and edits as typed.
        QTest::newRow("formula") << "=A9*2" << int(Kind::Formula) << "20" << "=A9*2";
        // Entering nothing empties the cell that held "prima".
        QTest::newRow("empty") << "" << int(Kind::Empty) << "" << "";
    }
    void typedEntries() {
        QFETCH(QString, typed);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QFETCH(QString, edit);
        Sheet s;
        // Row comes first, then column: this is A9.
        s.setNumber(9, 1, 10);
        s.setText(1, 1, QStringLiteral("prima"));
        s.enter(1, 1, typed);
        QCOMPARE(int(s.kind(1, 1)), kind);
        QCOMPARE(s.displayText(1, 1), shown);
        QCOMPARE(s.editText(1, 1), edit);
    }

    void formulas_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("shown");
        // A1..A3 hold 10, 20 and 30, B1 holds 2, C1 holds 1 and D1 holds text. B5 is Sum(A1:A3) =
        // 60, and the formula under test goes in B6.
        QTest::newRow("sum of a column") << "Sum(A1:A3)" << "60";
        // Function names and references ignore case: 10 + 2 + 1 = 13.
        QTest::newRow("sum of a row, any case") << "SUM(a1:c1)" << "13";
        // Sum skips D1's text, so the total is still 13.
        QTest::newRow("sum skips texts") << "Sum(A1:D1)" << "13";
        // 60 + C1's 1 = 61.
        QTest::newRow("several ranges") << "Sum(A1:A3,C1)" << "61";
        // (10 + 20) × 2 − 30 / 3 = 60 − 10 = 50.
        QTest::newRow("arithmetic") << "(A1+A2)*2-A3/3" << "50";
        // B5 is itself a formula giving 60, so B5 + 1 = 61.
        QTest::newRow("nested formula") << "B5+1" << "61";
        // Z99 is empty and counts as 0: 10.
        QTest::newRow("empty cell counts nothing") << "A1+Z99" << "10";
        QTest::newRow("text in arithmetic") << "A1+D1" << "#VALORE!";
        // The empty Z99 counts as 0, and dividing by it gives the error.
        QTest::newRow("division by zero") << "A1/Z99" << "#VALORE!";
        // B6 reads itself.
        QTest::newRow("loop") << "B6" << "#VALORE!";
        QTest::newRow("unknown function") << "MEDIA(A1:A3)" << "#VALORE!";
    }
    void formulas() {
        QFETCH(QString, formula);
        QFETCH(QString, shown);
        Sheet s;
        s.setNumber(1, 1, 10);
        s.setNumber(2, 1, 20);
        s.setNumber(3, 1, 30);
        s.setNumber(1, 2, 2);
        s.setNumber(1, 3, 1);
        s.setText(1, 4, QStringLiteral("testo"));
        s.setFormula(5, 2, QStringLiteral("Sum(A1:A3)"));
        s.setFormula(6, 2, formula);
        QCOMPARE(s.displayText(6, 2), shown);
    }

    // A1 = 1 and every cell below twice the one above: each cell is worked
    // out once however often it is read, and a change is seen at once.
    void chainIsWorkedOutOncePerChange() {
        Sheet s;
        s.setNumber(1, 1, 1);
        // CellRef(r-1, 1) is A(r-1), so row r holds A(r-1)+A(r-1), twice the cell above.
        for (int r = 2; r <= 24; ++r) s.setFormula(r, 1, CellRef(r - 1, 1) + QLatin1Char('+') + CellRef(r - 1, 1));
        // A24 = 2^23 = 8388608.
        QCOMPARE(s.displayText(24, 1), QStringLiteral("8388608"));
        // Each of the 23 formulas of A2..A24 is worked out once.
        QCOMPARE(s.formulaEvaluations(), 23);
        for (int pass = 0; pass < 200; ++pass)
            for (int r = 1; r <= 24; ++r) {
                double v = 0;
                // numericValue returns true and fills v, and A_r holds 2^(r−1).
                QVERIFY(s.numericValue(r, 1, v));
                QCOMPARE(v, std::ldexp(1.0, r - 1));
                QVERIFY(!s.displayText(r, 1).isEmpty());
            }
        // 200 passes of reading add no evaluation, because results are kept until something
        // changes.
        QCOMPARE(s.formulaEvaluations(), 23);
        s.setNumber(1, 1, 3);
        // A1 = 3 gives 3 × 2^23 = 25165824, and the whole chain is worked out again: 23 + 23 = 46.
        QCOMPARE(s.displayText(24, 1), QStringLiteral("25165824"));
        QCOMPARE(s.formulaEvaluations(), 46);
        Style grouped;
        grouped.numberFormat = QStringLiteral("#.##0");
        s.setStyle(24, 1, grouped);  // a format changes no value
        // Only the shown text changes; no formula is worked out again.
        QCOMPARE(s.displayText(24, 1), QStringLiteral("25.165.824"));
        QCOMPARE(s.formulaEvaluations(), 46);
    }

    // A chain A1 = 1, An = A(n-1) + 1: a formula is shown through 65 levels
    // of formulas and read as a number through 64; deeper it has no value,
    // whichever cell is read first.
    void longChains_data() {
        QTest::addColumn<bool>("bottomFirst");
        QTest::newRow("read from the top") << false;
        QTest::newRow("read from the bottom") << true;
    }
    void longChains() {
        QFETCH(bool, bottomFirst);
        Sheet s;
        s.setNumber(1, 1, 1);
        // A_r = A_(r−1) + 1, so A_r should hold r.
        for (int r = 2; r <= 80; ++r) s.setFormula(r, 1, CellRef(r - 1, 1) + QStringLiteral("+1"));
        // A80 is read first here, so the results below must not depend on which cells were already
        // worked out.
        if (bottomFirst) QCOMPARE(s.displayText(80, 1), QStringLiteral("#VALORE!"));
        const struct {
            int row;
            QString shown;
            bool number;
        } cases[] = {{40, "40", true},  {65, "65", true},         {66, "66", false},
                     {67, "#VALORE!", false}, {80, "#VALORE!", false}};
        for (const auto& c : cases) {
            double v = 0;
            QCOMPARE(s.displayText(c.row, 1), c.shown);
            QCOMPARE(s.numericValue(c.row, 1, v), c.number);
            if (c.number) QCOMPARE(v, double(c.row));
        }
        double v = 0;
        // evaluate works out a formula kept in no cell: A65*2 = 130. A66 gives no number, so A66*2
        // fails.
        QVERIFY(s.evaluate(QStringLiteral("A65*2"), v));
        QCOMPARE(v, 130.0);
        QVERIFY(!s.evaluate(QStringLiteral("A66*2"), v));
    }

    // References that come back to their cell have no value, nor have the
    // cells that read them; the loop ends when a cell of it changes.
    void loops() {
        Sheet s;
        s.setNumber(1, 1, 1);
        for (int r = 2; r <= 100; ++r) s.setFormula(r, 1, CellRef(r - 1, 1) + QStringLiteral("+1"));
        // A1 now reads A100, which closes a loop of 100 cells, longer than any chain can reach.
        s.setFormula(1, 1, QStringLiteral("A100"));  // a loop longer than any chain
        // B1's range A1:C3 includes B1 itself.
        s.setFormula(1, 2, QStringLiteral("Sum(A1:C3)"));  // a range holding itself
        // B2 and B3 read each other.
        s.setFormula(2, 2, QStringLiteral("B3*2"));
        s.setFormula(3, 2, QStringLiteral("B2+1"));
        s.setNumber(1, 3, 5);
        // C1 is a plain 5, but C2 also reads B2, which is in a loop, so C2 has no value either.
        s.setFormula(2, 3, QStringLiteral("C1+B2"));
        for (const auto& [r, c] : {Pos{1, 1}, Pos{50, 1}, Pos{100, 1}, Pos{1, 2}, Pos{2, 2}, Pos{3, 2}, Pos{2, 3}})
            QCOMPARE(s.displayText(r, c), QStringLiteral("#VALORE!"));
        QCOMPARE(s.displayText(1, 3), QStringLiteral("5"));
        // A number in B2 breaks its loop: B3 = 4 + 1 = 5 and C2 = 5 + 4 = 9.
        s.setNumber(2, 2, 4);
        QCOMPARE(s.displayText(3, 2), QStringLiteral("5"));
        QCOMPARE(s.displayText(2, 3), QStringLiteral("9"));
        // A1 is a number again, so the long chain gives A50 = 50.
        s.setNumber(1, 1, 1);
        QCOMPARE(s.displayText(50, 1), QStringLiteral("50"));
    }

    // Every change of the contents is seen by the formulas that read them.
    void formulasFollowChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        // A1 becomes 15, so A5 = 15 + 30 = 45.
        QTest::newRow("number typed") << "enter" << "A5" << "45";
        // Text in A1 makes A1+A2 fail.
        QTest::newRow("text typed") << "text" << "A5" << "#VALORE!";
        // An empty A1 counts 0: 30.
        QTest::newRow("content emptied") << "empty" << "A5" << "30";
        // Clearing contents (3) of A1:A2 leaves 0.
        QTest::newRow("range cleared") << "clear" << "A5" << "0";
        // Clearing formats (2) leaves the values, so A5 stays 40.
        QTest::newRow("formats cleared") << "formats" << "A5" << "40";
        // The formulas move with their cells, their references do not.
        QTest::newRow("row inserted above") << "insert" << "A6" << "10";
        // Deleting row 1 brings 30 to A1 and the formula to A4, which reads A1+A2: 30 + 0 = 30.
        QTest::newRow("row deleted") << "remove" << "A4" << "30";
        // Mode 2 shifts only column A down, so A1 is empty and B5 = A1*2 = 0. B5 itself does not
        // move.
        QTest::newRow("cells shifted down beside") << "shift down" << "B5" << "0";
        // Mode 2 shifts column A up, so A1 is 30 and B5 = 60.
        QTest::newRow("cells shifted up beside") << "shift up" << "B5" << "60";
        // Sorting A1:A2 descending puts 30 in A1, so B5 = 60.
        QTest::newRow("rows sorted") << "sort" << "B5" << "60";
        // clearAll empties A5 itself, formula included.
        QTest::newRow("sheet cleared") << "all" << "A5" << "";
    }
    void formulasFollowChanges() {
        QFETCH(QString, change);
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        Sheet s;
        s.setNumber(1, 1, 10);
        s.setNumber(2, 1, 30);
        s.setFormula(5, 1, QStringLiteral("A1+A2"));
        s.setFormula(5, 2, QStringLiteral("A1*2"));
        QCOMPARE(s.displayText(5, 1), QStringLiteral("40"));
        QCOMPARE(s.displayText(5, 2), QStringLiteral("20"));
        if (change == QLatin1String("enter")) s.enter(1, 1, QStringLiteral("15"));
        if (change == QLatin1String("text")) s.enter(1, 1, QStringLiteral("dieci"));
        if (change == QLatin1String("empty")) s.enter(1, 1, QString());
        // A range is {r1, c1, r2, c2}; the last argument picks what clear empties.
        if (change == QLatin1String("clear")) s.clear({1, 1, 2, 1}, 3);
        if (change == QLatin1String("formats")) s.clear({1, 1, 2, 1}, 2);
        if (change == QLatin1String("insert")) s.insert({1, 1, 1, 1}, 3);
        if (change == QLatin1String("remove")) s.remove({1, 1, 1, 1}, 3);
        if (change == QLatin1String("shift down")) s.insert({1, 1, 1, 1}, 2);
        if (change == QLatin1String("shift up")) s.remove({1, 1, 1, 1}, 2);
        if (change == QLatin1String("sort")) s.sort({1, 1, 2, 1}, true, -1);
        if (change == QLatin1String("all")) s.clearAll();
        int r = 0, c = 0;
        // ParseCellRef turns the name into row and column, for example "A5" into 5 and 1.
        QVERIFY(ParseCellRef(cell, r, c));
        QCOMPARE(s.displayText(r, c), shown);
    }

    void cellReferences() {
        QCOMPARE(ColumnName(1), QStringLiteral("A"));
        QCOMPARE(ColumnName(26), QStringLiteral("Z"));
        QCOMPARE(ColumnName(27), QStringLiteral("AA"));
        // Two letters reach column 256 as "IV".
        QCOMPARE(ColumnName(256), QStringLiteral("IV"));
        QCOMPARE(RangeRef({1, 1, 3, 1}), QStringLiteral("A1:A3"));
        // A one-cell range is written as that one cell's name.
        QCOMPARE(RangeRef({4, 2, 4, 2}), QStringLiteral("B4"));
        int r = 0, c = 0;
        // "$" marks and lower case are accepted: "$b$12" gives row 12, column 2.
        QVERIFY(ParseCellRef(QStringLiteral("$b$12"), r, c));
        QCOMPARE(r, 12);
        QCOMPARE(c, 2);
        QVERIFY(!ParseCellRef(QStringLiteral("12"), r, c));
        // Row 0 is rejected, and so are letters after the row.
        QVERIFY(!ParseCellRef(QStringLiteral("A0"), r, c));
        QVERIFY(!ParseCellRef(QStringLiteral("A1B"), r, c));
    }

    // Rows sorted by a column, numbers before texts and empty cells last;
    // formats go with their cells; cells outside the range stay.
    void sortRowsByColumn() {
        Sheet s;
        const QStringList names{QStringLiteral("Verdi"), QStringLiteral("bianchi"), QString(), QStringLiteral("Rossi")};
        const double amounts[] = {30, 10, 40, 20};
        for (int i = 0; i < 4; ++i) {
            s.setText(2 + i, 2, names[i]);
            s.setNumber(2 + i, 3, amounts[i]);
            s.setText(2 + i, 5, QStringLiteral("fuori %1").arg(i));
        }
        Style bold;
        bold.bold = true;
        s.setStyle(2, 3, bold);  // the 30 of "Verdi"

        // Key 2 is sheet column B, inside the range. Names are compared without regard to case, so
        // "bianchi" comes first, and the empty name goes last though its amount is 40.
        QVERIFY(s.sort({2, 2, 5, 3}, true, 2));  // by column B, a sheet column inside the range
        QCOMPARE(column(s, 2, 2, 5), QStringList({"bianchi", "Rossi", "Verdi", ""}));
        QCOMPARE(column(s, 3, 2, 5), QStringList({"10", "20", "30", "40"}));
        // The bold of Verdi's 30 went with it to row 4.
        QVERIFY(s.style(4, 3).bold);
        // Column E is outside the range and keeps its order.
        QCOMPARE(column(s, 5, 2, 5), QStringList({"fuori 0", "fuori 1", "fuori 2", "fuori 3"}));

        // A negative key sorts descending, here by column C.
        QVERIFY(s.sort({2, 2, 5, 3}, true, -3));  // descending by column C
        QCOMPARE(column(s, 3, 2, 5), QStringList({"40", "30", "20", "10"}));
        // Key 1 is not a column of the range, so it counts from the range's first column, B.
        QVERIFY(s.sort({2, 2, 5, 3}, true, 1));  // key 1: the range's first column
        QCOMPARE(column(s, 2, 2, 5), QStringList({"bianchi", "Rossi", "Verdi", ""}));
        // Descending puts the names in reverse order, and the empty cell still goes last.
        QVERIFY(s.sort({2, 2, 5, 3}, true, -2));  // descending: texts before numbers, empty last
        QCOMPARE(column(s, 2, 2, 5), QStringList({"Verdi", "Rossi", "bianchi", ""}));
        // Key 4 would be a fifth column counted from B, past the range, so sort returns false; 0
        // names no column.
        QVERIFY(!s.sort({2, 2, 5, 3}, true, 4));  // a column past the range names nothing
        QVERIFY(!s.sort({2, 2, 5, 3}, true, 0));
    }

    void sortColumnsByRow() {
        Sheet s;
        const double v[] = {3, 1, 2};
        for (int i = 0; i < 3; ++i) {
            s.setNumber(1, 1 + i, v[i]);
            s.setText(2, 1 + i, QStringLiteral("c%1").arg(v[i]));
        }
        // false sorts the columns by row 1, and row 2 moves with them.
        QVERIFY(s.sort({1, 1, 2, 3}, false, 1));
        QCOMPARE(row(s, 1, 1, 3), QStringList({"1", "2", "3"}));
        QCOMPARE(row(s, 2, 1, 3), QStringList({"c1", "c2", "c3"}));
    }

    void insertAndDelete_data() {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("row2");
        QTest::addColumn<QStringList>("col2");
        // The sheet holds "r,c" in rows and columns 1 to 3; the range is B2.
        QTest::newRow("insert shifting right") << true << 1 << QStringList{"2,1", "", "2,2", "2,3"}
                                               << QStringList{"1,2", "", "3,2", ""};
        QTest::newRow("insert shifting down") << true << 2 << QStringList{"2,1", "", "2,3", ""}
                                              << QStringList{"1,2", "", "2,2", "3,2"};
        // A whole new row 2 is empty, and the old row 2 moves down to row 3.
        QTest::newRow("insert row") << true << 3 << QStringList{"", "", "", ""}
                                    << QStringList{"1,2", "", "2,2", "3,2"};
        QTest::newRow("insert column") << true << 4 << QStringList{"2,1", "", "2,2", "2,3"}
                                       << QStringList{"", "", "", ""};
        // Deleting B2 with mode 1 pulls C2 left into B2, so D2 and then C2 are empty.
        QTest::newRow("delete shifting left") << false << 1 << QStringList{"2,1", "2,3", "", ""}
                                              << QStringList{"1,2", "2,3", "3,2", ""};
        QTest::newRow("delete shifting up") << false << 2 << QStringList{"2,1", "3,2", "2,3", ""}
                                            << QStringList{"1,2", "3,2", "", ""};
        // Deleting row 2 lifts row 3 into it.
        QTest::newRow("delete row") << false << 3 << QStringList{"3,1", "3,2", "3,3", ""}
                                    << QStringList{"1,2", "3,2", "", ""};
        QTest::newRow("delete column") << false << 4 << QStringList{"2,1", "2,3", "", ""}
                                       << QStringList{"1,3", "2,3", "3,3", ""};
    }
    void insertAndDelete() {
        QFETCH(bool, insert);
        QFETCH(int, mode);
        QFETCH(QStringList, row2);
        QFETCH(QStringList, col2);
        Sheet s;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) s.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        // Row 3 and column 3 get sizes, to follow them when whole rows or columns move.
        s.setRowHeight(3, 600);
        s.setColWidth(3, 2000);
        if (insert)
            s.insert({2, 2, 2, 2}, mode);
        else
            s.remove({2, 2, 2, 2}, mode);
        QCOMPARE(row(s, 2, 1, 4), row2);
        QCOMPARE(column(s, 2, 1, 4), col2);
        // Whole rows and columns take their sizes with them.
        if (mode == 3) QCOMPARE(s.rowHeight(insert ? 4 : 2), 600);
        if (mode == 4) QCOMPARE(s.colWidth(insert ? 4 : 2), 2000);
    }

    void sizesAreCappedAndNegativeIgnored() {
        Sheet s;
        s.setRowHeight(2, 40000);
        // 40000 is lowered to MaxSize.
        QCOMPARE(s.rowHeight(2), MaxSize);
        s.setColWidth(2, 1500);
        // A negative width is ignored, so column 2 keeps 1500.
        s.setColWidth(2, -5);
        QCOMPARE(s.colWidth(2), 1500);
        QCOMPARE(s.rowHeight(1), s.defaultRowHeight);
    }

    // A whole column formatted does not make a cell of every row.
    void formattingWholeColumnsStaysSmall() {
        Sheet s;
        for (int r = 1; r <= 10; ++r) s.setNumber(r, 2, r);
        // The new format covers every row of column B.
        s.changeStyle({1, 2, MaxRows, 2}, [](Style& st) { st.numberFormat = QStringLiteral("0,00"); });
        // Only the 10 filled cells exist afterwards; formatting the rest made no cells.
        QCOMPARE(s.cells().size(), std::size_t(10));
        QCOMPARE(s.displayText(10, 2), QStringLiteral("10,00"));
        // Clearing formats (2) over the whole sheet removes the format, so 10 shows as "10".
        s.clear({1, 1, MaxRows, MaxCols}, 2);
        QCOMPARE(s.displayText(10, 2), QStringLiteral("10"));
        // Clearing contents (3) of A1:B5 empties B5, and B6 keeps its number.
        s.clear({1, 1, 5, 2}, 3);
        QCOMPARE(s.kind(5, 2), Kind::Empty);
        QCOMPARE(s.kind(6, 2), Kind::Number);
    }

    void headerCodes() {
        Sheet s;
        s.sheetName = QStringLiteral("Vendite");
        s.title = QStringLiteral("Vendite 2024");
        // &L, &C and &R start the left, centre and right parts. &A gives the sheet name, &P the
        // page (2), &N the count (5), &D the date, and && a single "&".
        const HeaderParts h = ExpandHeader(QStringLiteral("&L&A&CPagina &P di &N&R&D &&"), 2, 5, s, QDate(2024, 3, 15));
        QCOMPARE(h.left, QStringLiteral("Vendite"));
        QCOMPARE(h.centre, QStringLiteral("Pagina 2 di 5"));
        QCOMPARE(h.right, QStringLiteral("15/03/2024 &"));
        // &F gives the sheet's title. Text with no part code goes to the centre.
        QCOMPARE(ExpandHeader(QStringLiteral("&F"), 1, 1, s, QDate()).centre, QStringLiteral("Vendite 2024"));
    }

    void printPagesGoDownThenAcross() {
        Sheet s;
        s.setText(1, 1, QStringLiteral("x"));
        QCOMPARE(SheetPrintLayout(s).pageCount(), 1);
        // The last filled cell sets how far down the print reaches.
        s.setText(200, 1, QStringLiteral("y"));  // 200 rows of 255 twips: more than one A4 page
        const int tall = SheetPrintLayout(s).pageCount();
        QVERIFY(tall >= 4);
        s.setColWidth(1, 15000);  // wider than the paper: a second column of pages
        // Column A alone, though wider than the paper, adds no column of pages. A filled B1 does,
        // which doubles the count.
        QCOMPARE(SheetPrintLayout(s).pageCount(), tall);
        s.setText(1, 2, QStringLiteral("z"));
        QCOMPARE(SheetPrintLayout(s).pageCount(), 2 * tall);
        s.landscape = true;
        // landscape is a field of the sheet, and the layout reads it.
        QVERIFY(SheetPrintLayout(s).pageCount() > 2 * tall);  // fewer rows fit on a landscape page
    }

    // Everything the window keeps of a sheet comes back from its workbook file.
    void workbookRoundTrip() {
        QTemporaryDir dir;
        // The .XLS name is kept, but the file is written as a zip workbook.
        const QString path = dir.filePath(QStringLiteral("Prova.XLS"));
        Sheet s;
        s.title = QStringLiteral("Vendite per cliente");
        s.sheetName = QStringLiteral("Vendite");
        s.setText(1, 1, QStringLiteral("Cliente"));
        s.setText(1, 2, QStringLiteral("Importo"));
        // "&" and angle brackets must survive being written to XML.
        s.setText(2, 1, QStringLiteral("Caffè & Co. <srl>"));
        s.setNumber(2, 2, 1234.5);
        // Leading zeros show that "00123" stays text.
        s.setText(3, 1, QStringLiteral("00123"));
        s.setNumber(3, 2, -0.25);
        s.setFormula(4, 2, QStringLiteral("Sum(B2:B3)"));
        Style head;
        head.bold = true;
        head.hAlign = AlignCenterAcross;
        head.vAlign = VAlignCenter;
        // Fill pattern, colours and the double bottom border are kept per cell.
        head.pattern = 1;
        head.patternFg = qRgb(255, 255, 0);
        head.patternBg = ColourFromNumber(0);
        head.border[SideBottom] = BorderDouble;
        head.borderColor[SideBottom] = ColourFromNumber(4);
        s.setStyle(1, 1, head);
        s.setStyle(1, 2, head);
        Style amount;
        amount.numberFormat = QStringLiteral("#.##0,00");
        amount.fontName = QStringLiteral("Courier New");
        amount.fontSize = 12;
        amount.italic = true;
        amount.fontColor = qRgb(0x80, 0, 0);
        amount.border[SideLeft] = BorderThin;
        amount.border[SideRight] = BorderMedium;
        amount.border[SideTop] = BorderDotted;
        amount.hAlign = AlignRight;
        for (int r = 2; r <= 4; ++r) s.setStyle(r, 2, amount);
        Style blank;
        blank.border[SideTop] = BorderThin;
        // A cell with only a format must also come back as a cell.
        s.setStyle(6, 3, blank);  // a format without a content
        s.setColWidth(1, 3000);
        s.setColWidth(2, 1500);
        s.setRowHeight(1, 480);
        s.printHeader = QStringLiteral("&LDitta&RPagina &P");
        s.printFooter = QStringLiteral("&CRiepilogo");
        s.landscape = true;
        s.printGrid = false;
        s.showGrid = true;
        s.zoom = 150;

        QString error;
        QVERIFY2(WriteWorkbook(s, path, &error), qPrintable(error));
        // An Office Open XML workbook, whatever the name says.
        const QStringList entries = zipEntries(path);
        QVERIFY(entries.contains(QStringLiteral("xl/workbook.xml")));
        QVERIFY(entries.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
        QVERIFY(entries.contains(QStringLiteral("[Content_Types].xml")));

        Sheet back;
        QVERIFY2(ReadWorkbook(path, back, &error), qPrintable(error));
        QCOMPARE(back.sheetName, s.sheetName);
        QCOMPARE(back.title, s.title);
        // Every cell of s must come back with the same kind, shown text and style; styleDiff names
        // what differs.
        for (const auto& [pos, cell] : s.cells()) {
            const auto [r, c] = pos;
            QCOMPARE(int(back.kind(r, c)), int(cell.kind));
            QCOMPARE(back.displayText(r, c), s.displayText(r, c));
            QVERIFY2(back.style(r, c) == cell.style,
                     qPrintable(CellRef(r, c) + QStringLiteral(": ") + styleDiff(back.style(r, c), cell.style)));
        }
        // The sizes match too, so no cell was added.
        QCOMPARE(back.cells().size(), s.cells().size());
        // The formula comes back with its function name in upper case.
        QCOMPARE(back.cell(4, 2)->formula, QStringLiteral("SUM(B2:B3)"));
        // 1234.5 + (−0.25) = 1234.25, shown in the amount format.
        QCOMPARE(back.displayText(4, 2), QStringLiteral("1.234,25"));
        QCOMPARE(back.cell(2, 2)->number, 1234.5);
        QCOMPARE(back.colWidth(1), 3000);
        QCOMPARE(back.colWidth(2), 1500);
        // Column 3 was never set, so it comes back at the default width.
        QCOMPARE(back.colWidth(3), s.defaultColWidth);
        QCOMPARE(back.rowHeight(1), 480);
        QCOMPARE(back.rowHeight(2), s.defaultRowHeight);
        QCOMPARE(back.printHeader, s.printHeader);
        QCOMPARE(back.printFooter, s.printFooter);
        QCOMPARE(back.landscape, true);
        QCOMPARE(back.printGrid, false);
        QCOMPARE(back.showGrid, true);
        QCOMPARE(back.zoom, 150);
    }

    void workbookWriteAndReadFailures() {
        QTemporaryDir dir;
        Sheet s;
        s.setText(1, 1, QStringLiteral("x"));
        QString error;
        // The folder "manca" does not exist, so writing fails and fills error.
        QVERIFY(!WriteWorkbook(s, dir.filePath(QStringLiteral("manca/Foglio1.XLS")), &error));
        QVERIFY(!error.isEmpty());

        // A file that is not a workbook leaves the sheet as it was.
        const QString junk = dir.filePath(QStringLiteral("testo.xls"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Codice;Descrizione\n");
        f.close();
        Sheet target;
        target.setText(5, 5, QStringLiteral("resta"));
        // Reading fails, and the sheet's earlier cell is still there.
        QVERIFY(!ReadWorkbook(junk, target, &error));
        QCOMPARE(target.displayText(5, 5), QStringLiteral("resta"));
        // A missing file fails too.
        QVERIFY(!ReadWorkbook(dir.filePath(QStringLiteral("nessuno.xls")), target, &error));
    }

    void workbookSheetNames() {
        // "[", "]", ":" and "/" each become "_".
        QCOMPARE(WorkbookSheetName(QStringLiteral("Vendite [2024]: a/b")), QStringLiteral("Vendite _2024__ a_b"));
        // An empty name becomes "Foglio1".
        QCOMPARE(WorkbookSheetName(QString()), QStringLiteral("Foglio1"));
        // A 40-character name is cut to 31 characters.
        QCOMPARE(WorkbookSheetName(QString(40, QLatin1Char('x'))).size(), 31);
    }
};

TAVRO_QTEST_MAIN(TestSheetLogic)
#include "qtest_sheetlogic.moc"
