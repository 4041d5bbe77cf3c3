/*
 * Converts a LabelLayout to and from the lines of the layout file. LabelLayoutBytes writes one
 * line per field in the file's fixed order, each encoded to the code page and ended by CR LF;
 * SaveLabelLayoutFile only writes once that encoding has succeeded. ApplyLabelLayoutFile reads the
 * lines back by their position and stops at the first one it refuses, so the caller learns from
 * linesApplied how far the layout was changed. The number helpers keep the two forms the file
 * uses: long with blanks around it and a decimal comma, and short with a decimal point.
 */
#include "labels/LabelFile.h"

#include "shared/Cp1252.h"
#include "shared/FixedNameFiles.h"
#include "shared/Numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace labels {

namespace {

// A number as the file holds it: its digits with a decimal comma only when it
// has a fraction; single precision for the font size.
QString Digits(double v) {
    // Seven significant digits match single precision, and the sign is left to the callers: 12.5
    // gives "12.5" here and "12,5" after the replace.
    QString s = QString::number(std::abs(v), 'g', 7);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The long form: a blank or a minus, the digits, a blank.
QString LongNumber(double v) { return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + Digits(v) + QLatin1Char(' '); }

// The short form: a blank or a minus, the digits with a decimal point.
QString ShortNumber(double v) {
    // The sign comes from the caller, there is no trailing blank, and the point is kept: 10 gives
    // " 10" and -2.5 gives "-2.5".
    QString s = QString::number(std::abs(v), 'g', 7);
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

// The whole number of tenths, rounded half away from zero: 52.45 mm gives 525.
qint64 Tenths(double mm) { return std::llround(mm * 10.0); }

// A number line: blanks around an optional minus, digits and a decimal comma.
bool ReadNumber(const QString& line, double& out) {
    // Only a comma can separate the fraction, so "12.5" and "+1" are refused, while "  -0,3 " is
    // read as -0.3.
    static const QRegularExpression re(QStringLiteral("^\\s*(-?\\d+)(?:,(\\d+))?\\s*$"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch()) return false;
    QString text = m.captured(1);
    if (m.hasCaptured(2)) text += QLatin1Char('.') + m.captured(2);
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && std::isfinite(out);
}

bool ReadWhole(const QString& line, int& out, int low, int high) {
    double v = 0;
    // A fraction is accepted only when it is zero: with 0..99, "3,0" gives 3, and both "3,5" and
    // "100" are refused.
    if (!ReadNumber(line, v) || v != std::floor(v) || v < low || v > high) return false;
    out = int(v);
    return true;
}

}  // namespace

// The float cast gives the size the file stores. 10 gives "Courier New  10": the two blanks are
// the separator and ShortNumber's sign blank.
QString FontCaption(const QString& name, double size) { return name + QLatin1Char(' ') + ShortNumber(float(size)); }

bool LabelLayoutBytes(const LabelLayout& l, QByteArray& out, QChar* bad) {
    QStringList lines;
    lines << QString::number(int(l.sheetKind));
    lines << ShortNumber(l.customHeightMm);
    lines << LongNumber(l.columnCount) << LongNumber(l.rowCount);
    // Lengths are written as whole tenths, for example 52.5 mm as " 525 ", and the reader divides
    // by ten.
    for (double mm : {l.labelWidthMm, l.labelHeightMm, l.leftMarginMm, l.topMarginMm})
        lines << LongNumber(double(Tenths(mm)));
    lines << l.fontName << LongNumber(float(l.fontSize));
    for (bool on : l.fontStyleFlags) lines << (on ? QStringLiteral("True") : QStringLiteral("False"));
    lines << LongNumber(l.textAlignment) << l.pictureFile << LongNumber(l.pictureAlignment);
    for (const QString& t : l.textLines) lines << t;
    QByteArray bytes;
    for (const QString& line : lines) {
        // A non-negative result is the position in this line of a character the code page lacks;
        // encoding stops at the first such line.
        const qsizetype at = cp1252::Encode(line, bytes);
        if (at >= 0) {
            if (bad) *bad = line.at(at);
            return false;
        }
        // Every line, the last one included, ends with CR LF. The reader drops the empty piece
        // that this final line end leaves.
        bytes += "\r\n";
    }
    // On refusal `out` is left as it was, so a half-built file is never handed back.
    out = bytes;
    return true;
}

SaveOutcome SaveLabelLayoutFile(const QString& path, const LabelLayout& layout, QChar* bad) {
    QByteArray bytes;
    // The encoding check runs before any write, so a refused character never reaches the file.
    if (!LabelLayoutBytes(layout, bytes, bad)) return SaveOutcome::CharacterRefused;
    return ReplaceFixedNameFile(path, bytes) ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}

LabelFileLoad ApplyLabelLayoutFile(const QByteArray& bytes, LabelLayout& l,
                                   const std::function<bool(const QString& path)>& pictureLoads) {
    // The text is split on LF alone and trailing CRs are chopped below, so files with CR LF
    // endings and files with bare LF endings are both read.
    QStringList lines = cp1252::Decode(bytes).split(QLatin1Char('\n'));
    // The line end after the last line opens no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);

    LabelFileLoad result;
    auto applied = [&](int n) { result.linesApplied = n; };
    // Lines after the 22nd are ignored. A shorter file ends the loop at its last line, with every
    // line read counted as applied.
    const int count = int(std::min<qsizetype>(lines.size(), 22));
    for (int n = 1; n <= count; ++n) {
        const QString& line = lines.at(n - 1);
        double v = 0;
        int whole = 0;
        switch (n) {
        case 1: {
            // Any text other than 1 to 4 leaves the sheet kind unchanged, but the line still
            // counts as applied and the load goes on.
            const QString k = line.trimmed();
            if (k == QLatin1String("1") || k == QLatin1String("2") || k == QLatin1String("3") ||
                k == QLatin1String("4")) {
                l.sheetKind = LabelSheetKind(k.toInt());
                // A fixed sheet clears the custom height, as choosing it does.
                if (l.sheetKind != LabelSheetKind::Custom) l.customHeightMm = 0;
            }
            break;
        }
        // The custom height never stops the load: it is clamped to 0..999 and rounded to whole
        // millimetres.
        case 2: l.customHeightMm = int(std::lround(std::clamp(Val(line), 0.0, 999.0))); break;
        case 3:
        case 4:
            // A refused count returns with linesApplied still at the previous line, so the count
            // and everything after it keep their values.
            if (!ReadWhole(line, whole, 0, 99)) return result;
            (n == 3 ? l.columnCount : l.rowCount) = whole;
            break;
        case 5:
        case 6:
        case 7:
        case 8: {
            // Lengths are in tenths: width and height up to 9999 (999.9 mm), margins up to 999.
            // "525,4" rounds to 525, which gives 52.5 mm.
            if (!ReadNumber(line, v) || v < 0 || v > (n <= 6 ? 9999 : 999)) return result;
            double* field[] = {&l.labelWidthMm, &l.labelHeightMm, &l.leftMarginMm, &l.topMarginMm};
            *field[n - 5] = std::round(v) / 10.0;
            break;
        }
        case 9: l.fontName = line; break;
        case 10:
            // Any positive size is accepted; zero or a negative size stops the load.
            if (!ReadNumber(line, v) || v <= 0) return result;
            l.fontSize = float(v);
            break;
        case 11:
        case 12:
        case 13:
        case 14: {
            const QString t = line.trimmed();
            if (t == QLatin1String("True")) l.fontStyleFlags[size_t(n - 11)] = true;
            else if (t == QLatin1String("False")) l.fontStyleFlags[size_t(n - 11)] = false;
            else return result;
            break;
        }
        case 15:
        case 17:
            // The range -1..8 allows the nine AlignmentCaptions places plus -1 for no choice.
            if (!ReadWhole(line, whole, -1, 8)) return result;
            (n == 15 ? l.textAlignment : l.pictureAlignment) = whole;
            break;
        case 16:
            // The path is stored before it is checked, so a refused picture still leaves its name
            // in the layout.
            l.pictureFile = line;
            if (!line.isEmpty() && !(pictureLoads && pictureLoads(line))) {
                applied(16);
                return result;
            }
            result.pictureShown = true;
            break;
        default: l.textLines[size_t(n - 18)] = line.left(30); break;
        }
        applied(n);
    }
    return result;
}

}  // namespace labels
