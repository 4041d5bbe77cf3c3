// The communication's value: the lists' shapes, the enumerations and the
// cell forms every writer of a row uses.
#include "vat/communication/Communication.h"

#include <cmath>

namespace comm {

const ListShape& Shape(ListId list) {
    // Indexed by ListId, so the entries must stay in the enum's order. paymentColumn points at
    // each list's payment-mode column (6, 5, 4), or is -1 where none is set. The last column of
    // every list has an empty header.
    static const std::array<ListShape, kListCount> shapes{{
        {"XPLV1", "Residenti con P.IVA (vendite)",
         {{"Nominativo", false, 220}, {"P.IVA", false, 100}, {"Data", false, 80}, {"N. fattura", false, 90},
          {"Imponibile", true, 80}, {"Imposta", true, 70}, {"Modalità di pagamento", false, 200},
          {"Registro", false, 0}, {"", false, 30}},
         true, 6},
        {"FXPLV1", "Residenti con P.IVA (acquisti)",
         {{"Nominativo", false, 220}, {"P.IVA", false, 100}, {"Data", false, 80}, {"Imponibile", true, 80},
          {"Imposta", true, 70}, {"Modalità di pagamento", false, 200}, {"Protocollo", false, 120},
          {"N. fattura", false, 120}, {"Registro", false, 0}, {"", false, 30}},
         true, 5},
        {"XPLV2", "Residenti senza P.IVA  (vendite)",
         {{"Nominativo", false, 220}, {"C.F.", false, 150}, {"Data", false, 80}, {"Importo con IVA", true, 120},
          {"Modalità di pagamento", false, 200}, {"N. doc.", false, 120}, {"", false, 0}, {"", false, 30}},
         true, 4},
        {"XPLV6", "Non residenti",
         {{"Ragione sociale", false, 120}, {"Indirizzo", false, 100}, {"Città sede", false, 90},
          {"Codice stato", false, 90}, {"Cognome", false, 90}, {"Nome", false, 90}, {"Data nascita", false, 90},
          {"Comune nascita", false, 90}, {"Prov. nascita", false, 90}, {"Codice stato domicilio", false, 90},
          {"Tipologia", false, 90}, {"Data operazione", false, 90}, {"Numero", false, 90},
          {"Imponibile", true, 90}, {"Imposta", true, 90}, {"Modalità di pagamento", false, 90}, {"", false, 30}},
         false, -1},
        {"XPLV7", "Note variazione residenti",
         {{"Nominativo", false, 220}, {"P.IVA", false, 100}, {"C.F.", false, 100}, {"Data", false, 80},
          {"Numero", false, 90}, {"Imponibile", true, 80}, {"Imposta", true, 70}, {"Variazione", false, 110},
          {"Data fattura", false, 90}, {"N. fattura", false, 90}, {"", false, 30}},
         false, -1},
        {"XPLV8", "Note variazione non residenti",
         {{"Ragione sociale", false, 120}, {"Indirizzo", false, 100}, {"Città sede", false, 90},
          {"Codice stato", false, 90}, {"Cognome", false, 90}, {"Nome", false, 90}, {"Data nascita", false, 90},
          {"Comune nascita", false, 90}, {"Prov. nascita", false, 90}, {"Codice stato domicilio", false, 90},
          {"Data", false, 90}, {"Numero", false, 90}, {"Imponibile", true, 90}, {"Imposta", true, 90},
          {"Data fatt.", false, 90}, {"Numero fatt.", false, 90}, {"Variazione", false, 90}, {"", false, 30}},
         false, -1},
    }};
    return shapes[std::size_t(list)];
}

Row EmptyRow(ListId list) {
    Row r;
    // As many empty cells as the shape has columns, so every column index of the list can be
    // addressed.
    for (int i = 0; i < ColumnCount(list); ++i) r.cells << QString();
    return r;
}

const QStringList& PaymentModes() {
    static const QStringList l{QStringLiteral("1 - Importo non frazionato"), QStringLiteral("2 - Importo frazionato"),
                               QStringLiteral("3 - Corrispettivi periodici")};
    return l;
}
const QStringList& OperationKinds() {
    static const QStringList l{QStringLiteral("1 - Cessione"), QStringLiteral("2 - Acquisto")};
    return l;
}
const QStringList& VariationKinds() {
    static const QStringList l{QStringLiteral("C - Credito"), QStringLiteral("D - Debito")};
    return l;
}
const QStringList& Sexes() {
    static const QStringList l{QStringLiteral("M"), QStringLiteral("F")};
    return l;
}
const QStringList& CommitmentTypes() {
    static const QStringList l{QStringLiteral("Comunicazione predisposta dal contribuente"),
                               QStringLiteral("Comunicazione predisposta da chi effettua l'invio")};
    return l;
}

QStringList Communication::excludedCodes() const {
    QStringList out;
    // Places outside the code list, including the -1 of an unused box, are skipped. An empty code
    // is never listed, and a code chosen in two boxes is listed once.
    for (int place : exclusions) {
        if (place < 0 || place >= vatCodes.size()) continue;
        const QString code = vatCodes.at(place).toUpper();
        if (!code.isEmpty() && !out.contains(code)) out << code;
    }
    return out;
}

QString AmountText(double value) {
    // Zero, infinities and NaN all give "0".
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    // Fifteen significant digits, then the insignificant zeros go.
    QString t = QString::number(value, 'g', 15);
    // 'g' switches to an exponent for very large or very small values, and then the fixed form
    // with two decimals takes over. For example, 1e-05 becomes 0.00, and once the zeros and the
    // point go it becomes 0.
    if (t.contains(QLatin1Char('e'))) t = QString::number(value, 'f', 2);
    // Trailing zeros are trimmed only when there is a point, so 1500 keeps its zeros while 1234.50
    // gives 1234.5.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    // Drops the zero before the point: 0.5 gives .5 and -0.5 gives -.5.
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
    return t;
}

// The floor comes before the cast, so negative values round down rather than toward zero.
QString WholeEuros(double value) { return QString::number(qint64(std::floor(value))); }

QString ListName(const QString& name, bool blankWhenEmpty) {
    // Only an empty name with the flag set changes. Any other name is returned as given.
    if (blankWhenEmpty && name.isEmpty()) return QStringLiteral(" ");
    return name;
}

double RegisterThreshold(const QString& fiscalYear, bool includeSmall) {
    if (includeSmall) return 1;
    // Matched as exact text: only "2010" gets 25000, and any other year string gets 3000.
    return fiscalYear == QLatin1String("2010") ? 25000 : 3000;
}

double TillThreshold(bool includeSmall) { return includeSmall ? 1 : 3600; }

}  // namespace comm
