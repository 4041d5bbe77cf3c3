/*
 * Builds the catalogue of layout field codes once, and derives from it the lookups and the
 * editors' list texts. The labelled rows of kRows go into a map keyed by code, together with two
 * generated families: the reserved amounts and the VAT summary slots. A few offer sets are then
 * overridden, and the map's order gives the ascending vector. FindFieldCode indexes that vector by
 * code number. The list builders filter it by an EditorSet bit and format each entry so that its
 * code and width can be cut back out of the item text at fixed columns.
 */
#include "layouts/FieldCodes.h"

#include <algorithm>
#include <map>

namespace layouts {

namespace {

// Every editor bit set. Each labelled row and each VAT slot gets it, until the overrides at the
// end of build narrow it for four codes.
constexpr unsigned kAll = OfferedByGrid | OfferedByVisual | OfferedByOlder;

// One static row of the table. grid and positioned are the two widths, and positioned is copied
// only when the label is not empty.
struct Row {
    int code;
    const char* label;  // empty: offered by no editor
    int grid;
    int positioned;
    Source source;
    Form form;
    const char* mask;
};

using S = Source;
using F = Form;

// Codes with a label of their own, in code order (the VAT summary slots and
// the reserved amount fields are added by pattern below).
const Row kRows[] = {
    {1, "Ragione sociale (propria azienda)", 40, 40, S::CompanyName, F::Text, ""},
    {2, "Indirizzo (propria azienda)", 40, 40, S::CompanyAddress, F::Text, ""},
    {3, "Città (propria azienda)", 40, 40, S::CompanyCity, F::Text, ""},
    {4, "Partita iva (propria azienda)", 16, 16, S::CompanyVat, F::Text, ""},
    {6, "Numero documento", 5, 5, S::DocumentNumber, F::Special, ""},
    {7, "Data documento", 10, 10, S::DocumentDate, F::Text, ""},
    {10, "Pagina", 5, 3, S::PageNumber, F::Special, ""},
    {11, "Ragione sociale 1°rigo", 30, 30, S::PartyName, F::Text, ""},
    {12, "Ragione sociale 2°rigo", 30, 30, S::PartyName2, F::Text, ""},
    {13, "Indirizzo", 30, 30, S::PartyAddress, F::Text, ""},
    {14, "C.A.P.", 5, 5, S::PartyPostCode, F::Text, ""},
    {15, "Città", 25, 25, S::PartyCity, F::Text, ""},
    {16, "Provincia", 5, 2, S::PartyProvince, F::Text, ""},
    {17, "Partita iva", 11, 11, S::PartyVat, F::Text, ""},
    {19, "Codice fiscale", 16, 16, S::PartyFiscalCode, F::Text, ""},
    {20, "Destinazione merce 1°rigo", 30, 30, S::Destination1, F::Text, ""},
    {21, "Destinazione merce 2°rigo", 30, 30, S::Destination2, F::Text, ""},
    {22, "Destinazione merce 3°rigo", 30, 30, S::Destination3, F::Text, ""},
    {24, "", 30, 0, S::None, F::Text, ""},
    {25, "", 30, 0, S::None, F::Text, ""},
    {26, "Condizioni di pagamento", 30, 30, S::PartyPaymentTerm, F::Text, ""},
    {34, "Telefono", 24, 30, S::PartyPhone, F::Text, ""},
    {35, "Fax", 24, 30, S::PartyFax, F::Text, ""},
    {45, "Codice articolo (rigo movimento)", 13, 13, S::RowCode, F::RowText, ""},
    {46, "Codice articolo max 7 caratteri (rigo mov.)", 7, 7, S::RowCode, F::RowFirstN, ""},
    {47, "Codice articolo max 10 caratteri (rigo mov.)", 10, 10, S::RowCode, F::RowFirstN, ""},
    {48, "Descrizione articolo (rigo movimento)", 30, 30, S::RowDescription, F::Text, ""},
    {49, "Descrizione articolo aggiuntiva", 30, 30, S::ArticleAltDescription, F::RowText, ""},
    {50, "", 30, 0, S::ArticleAltDescription2, F::RowText, ""},
    {51, "Codice fornitore (rigo movimento)", 13, 13, S::ArticleSupplierCode, F::RowText, ""},
    {52, "Codice a barre (rigo movimento)", 13, 13, S::ArticleBarcode, F::RowText, ""},
    {53, "Categoria (rigo movimento)", 10, 10, S::ArticleCategory, F::RowText, ""},
    {54, "Campo libero 1° art. magazzino (rigo mov.)", 10, 10, S::ArticleFree1, F::RowText, ""},
    {55, "Campo libero 2° art. magazzino (rigo mov.)", 10, 10, S::ArticleFree2, F::RowText, ""},
    {56, "Unità di misura (rigo movimento)", 5, 2, S::ArticleUnit, F::RowText, ""},
    {57, "Quantità formato nnnnnn (rigo movimento)", 6, 6, S::RowQuantity, F::Mask, "######"},
    {58, "Quantità formato nnn.nnn (rigo movimento)", 7, 7, S::RowQuantity, F::Mask, "###,###"},
    {59, "Quantità formato nnnnnn,00 (rigo movimento)", 9, 9, S::RowQuantity, F::Mask, "#####0.00"},
    {60, "Quantità formato nnnn,00 (rigo movimento)", 7, 7, S::RowQuantity, F::Mask, "###0.00"},
    {61, "Prezzo formato nnnnnnnnn (rigo movimento)", 9, 9, S::RowPrice, F::Mask, "#########"},
    {62, "Prezzo formato nnn.nnn.nnn (rigo movimento)", 11, 11, S::RowPrice, F::Mask, "###,###,###"},
    {63, "Prezzo formato nnnnnnn (rigo movimento)", 7, 7, S::RowPrice, F::Mask, "#######"},
    {64, "Prezzo formato n.nnn.nnn (rigo movimento)", 9, 9, S::RowPrice, F::Mask, "#,###,###"},
    {65, "Prezzo formato nnnnnnnnn,00 (rigo movimento)", 12, 12, S::RowPrice, F::Mask, "########0.00"},
    {66, "Prezzo formato nnnnn,00 (rigo movimento)", 8, 8, S::RowPrice, F::Mask, "####0.00"},
    {67, "Prezzo formato nnn.nnn,00 (rigo movimento)", 10, 10, S::RowPrice, F::Mask, "###,##0.00"},
    {68, "Sconto 1° + sconto 2° (rigo movimento)", 6, 6, S::RowDiscounts12, F::Special, ""},
    {69, "Sconto 1° + sconto 2° + sconto 3° (rigo mov.)", 9, 9, S::RowDiscounts123, F::Special, ""},
    {70, "Importo formato nnnnnnnnnnn (rigo movimento)", 11, 11, S::RowAmount, F::Mask, "###########"},
    {71, "Importo formato nnnnnnnnn (rigo movimento)", 9, 9, S::RowAmount, F::Mask, "#########"},
    {72, "Importo formato nnn.nnn.nnn (rigo movimento)", 11, 11, S::RowAmount, F::Mask, "###,###,###"},
    {73, "Importo formato nnnnnnnnn,00 (rigo mov.)", 12, 12, S::RowAmount, F::Mask, "########0.00"},
    {74, "Importo formato nnnnnnn,00 (rigo movimento)", 10, 10, S::RowAmount, F::Mask, "######0.00"},
    {75, "Importo formato n.nnn.nnn,00 (rigo mov.)", 12, 12, S::RowAmount, F::Mask, "#,###,##0.00"},
    {76, "Codice iva (rigo movimento)", 5, 2, S::RowVatCode, F::RowText, ""},
    {93, "Totale importo merce formato nn.nnn.nnn.nnn", 14, 14, S::GrossTotal, F::Mask, "##,###,###,###"},
    {94, "Totale importo merce formato nnn.nnn.nnn,00", 14, 14, S::GrossTotal, F::Mask, "###,###,##0.00"},
    {95, "Totale imponibile formato nn.nnn.nnn.nnn", 14, 14, S::TaxableTotal, F::Mask, "##,###,###,###"},
    {96, "Totale imponibile formato nnn.nnn.nnn,00", 14, 14, S::TaxableTotal, F::Mask, "###,###,##0.00"},
    {97, "Totale iva formato nn.nnn.nnn.nnn", 14, 14, S::VatTotal, F::Mask, "##,###,###,###"},
    {98, "Totale iva formato nnn.nnn.nnn,00", 14, 14, S::VatTotal, F::Mask, "###,###,##0.00"},
    {99, "Totale fattura formato nn.nnn.nnn.nnn", 14, 14, S::TotalDue, F::Mask, "##,###,###,###"},
    {100, "Totale fattura formato nnn.nnn.nnn,00", 14, 14, S::TotalDue, F::Mask, "###,###,##0.00"},
    {101, "Sconto cassa (percentuale)", 5, 5, S::CashDiscountPercent, F::Special, ""},
    {102, "Sconto cassa (importo) formato nnn.nnn.nnn", 11, 11, S::CashDiscount, F::Mask, "###,###,###"},
    {103, "Sconto cassa (importo) formato nnn.nnn.nnn,00", 14, 14, S::CashDiscount, F::Mask, "###,###,##0.00"},
    {104, "Totale merce - sconto cassa nn.nnn.nnn.nnn", 14, 14, S::NetAfterCashDiscount, F::Mask, "##,###,###,###"},
    {105, "Totale merce - sconto cassa nnn.nnn.nnn,00", 14, 14, S::NetAfterCashDiscount, F::Mask, "###,###,##0.00"},
    {151, "Porto (franco/assegnato)", 16, 16, S::CarriageTerms, F::Text, ""},
    {152, "Trasporto a mezzo (mittente/vettore/destin.)", 12, 12, S::TransportBy, F::Text, ""},
    {153, "Aspetto esteriore dei colli", 20, 20, S::GoodsAppearance, F::Text, ""},
    {154, "Numero colli", 5, 5, S::PackageCount, F::Text, ""},
    {155, "Peso netto", 7, 7, S::NetWeight, F::Text, ""},
    {156, "Peso lordo", 7, 7, S::GrossWeight, F::Text, ""},
    {157, "Causale trasporto", 20, 20, S::TransportReason, F::Text, ""},
    {158, "Data inizio trasporto", 10, 10, S::TransportDate, F::Special, ""},
    {159, "Orario inizio trasporto", 5, 5, S::TransportTime, F::Special, ""},
    {160, "Nome vettore", 30, 30, S::CarrierName, F::Text, ""},
    {161, "Indirizzo vettore", 30, 30, S::CarrierAddress, F::Text, ""},
    {162, "Riferimento numero bolla di vendita", 5, 5, S::DeliveryNoteNumber, F::Special, ""},
    {163, "Riferimento data bolla di vendita", 10, 10, S::DeliveryNoteDate, F::Special, ""},
    {164, "Quantità espressa in lettere senza decimali", 6, 6, S::QuantityLettersWhole, F::Special, ""},
    {165, "Quantità espressa in lettere con decimali", 9, 9, S::QuantityLetters, F::Special, ""},
    {171, "Riga di note", 50, 50, S::NoteLine, F::Text, ""},
    {172, "Totale quantità", 6, 6, S::QuantityTotal, F::Mask, "######"},
    {185, "Descrizione articolo max 20 caratteri", 20, 20, S::RowDescription, F::FirstN, ""},
    {186, "Descrizione articolo aggiunt.1° max 10 carat.", 10, 10, S::ArticleAltDescription, F::RowFirstN, ""},
    {187, "Descrizione articolo aggiunt.1° max 15 carat.", 15, 15, S::ArticleAltDescription, F::RowFirstN, ""},
    {188, "", 13, 0, S::TotalDueInEuro, F::Special, ""},
    {189, "Tipo pagamento (scarico interno/ric.fiscale", 20, 20, S::PaymentText, F::Text, ""},
    {190, "Prezzo formato nnnnnn,000 (rigo movimento)", 10, 10, S::RowPrice, F::Mask, "#####0.000"},
    {191, "Prezzo formato nnnnnn,0000 (rigo movimento)", 11, 11, S::RowPrice, F::Mask, "#####0.0000"},
    {192, "Prezzo formato nnnnnn,00000 (rigo movimento)", 12, 12, S::RowPrice, F::Mask, "#####0.00000"},
    {193, "Totale quantità formato nnnnnn,00", 9, 9, S::QuantityTotal, F::Mask, "#####0.00"},
    {194, "Cellulare", 24, 24, S::PartyMobile, F::Text, ""},
    {219, "Importo rit. acconto nnn.nnn.nnn,00", 14, 14, S::WithholdingAmount, F::Special, ""},
    {220, "Aliquota ritenuta acconto", 5, 3, S::WithholdingRate, F::Special, ""},
    {221, "Numero documento/anno", 10, 10, S::NumberAndYear, F::Special, ""},
    {222, "Totale fattura più Importo rit. acconto", 14, 14, S::TotalDuePlusWithholding, F::Special, ""},
};

// Entries go into a std::map keyed by code, so iteration comes out in ascending code order. A
// later write to the same code replaces the earlier one, so the overrides at the end must come
// after the entries they change.
std::vector<FieldCodeEntry> build() {
    std::map<int, FieldCodeEntry> byCode;
    for (const Row& r : kRows) {
        FieldCodeEntry e;
        e.code = r.code;
        e.label = QString::fromUtf8(r.label);
        e.gridWidth = r.grid;
        e.source = r.source;
        e.form = r.form;
        e.mask = QString::fromLatin1(r.mask);
        // Unlabelled rows (24, 25, 50, 188) keep positionedWidth 0 and offeredBy 0. No editor
        // lists them, though FindFieldCode still finds them.
        if (!e.label.isEmpty()) {
            e.positionedWidth = r.positioned;
            e.offeredBy = kAll;
        }
        byCode[e.code] = e;
    }
    // The four reserved amounts, each under four masks; no editor offers them.
    const char* reservedMasks[] = {"########", "##,###,###", "#######0.00", "##,###,##0.00"};
    // Width m pairs with mask m and equals that mask's length; for example, "##,###,###" is 10
    // characters.
    const int reservedWidths[] = {8, 10, 11, 13};
    const Source reserved[] = {S::Reserved29, S::Reserved30, S::Reserved31, S::Reserved32};
    // Codes run 77 + f*4 + m and fill 77 to 92 with no gap. For example, f=2 and m=1 give code 86,
    // source Reserved31, width 10 and mask "##,###,###". These entries set no label, so offeredBy
    // stays 0.
    for (int f = 0; f < 4; ++f)
        for (int m = 0; m < 4; ++m) {
            FieldCodeEntry e;
            e.code = 77 + f * 4 + m;
            e.gridWidth = reservedWidths[m];
            e.source = reserved[f];
            e.form = F::Mask;
            e.mask = QString::fromLatin1(reservedMasks[m]);
            byCode[e.code] = e;
        }
    // The VAT summary, five slots.
    for (int n = 1; n <= 5; ++n) {
        // The ordinal suffix used in each slot's labels, for example "3°" for slot 3.
        const QString nth = QString::number(n) + QStringLiteral("°");
        // Each slot entry gets the same width for grid and positioned editors and every editor
        // bit. It also gets slot n, which the printer uses to pick vatSummary[n].
        auto add = [&](int code, const QString& label, int width, Source src, Form form, const char* mask) {
            FieldCodeEntry e;
            e.code = code;
            e.label = label;
            e.gridWidth = width;
            e.positionedWidth = width;
            e.offeredBy = kAll;
            e.source = src;
            e.form = form;
            e.mask = QString::fromLatin1(mask);
            e.slot = n;
            byCode[code] = e;
        };
        add(105 + n, QStringLiteral("Codice iva ") + nth, 5, S::SlotCode, F::Text, "");
        // The VAT code slot shows 2 wide in the positioned editors but 5 in the grid. This line
        // must follow add, which has just set positionedWidth to 5.
        byCode[105 + n].positionedWidth = 2;
        add(110 + n, QStringLiteral("Aliquota iva ") + nth, 5, S::SlotRate, F::Special, "");
        add(115 + n, QStringLiteral("Descrizione iva ") + nth, 15, S::SlotDescription, F::Text, "");
        // Taxable and VAT amounts take three consecutive codes per slot: slot 1 uses 121-123 and
        // 136-138, and slot 5 uses 133-135 and 148-150. Codes, rates and descriptions take
        // 106-110, 111-115 and 116-120.
        const int t = 121 + (n - 1) * 3, v = 136 + (n - 1) * 3;
        add(t, QStringLiteral("Imponibile iva %1 formato nn.nnn.nnn.nnn").arg(nth), 14, S::SlotTaxable, F::Mask,
            "##,###,###,###");
        add(t + 1, QStringLiteral("Imponibile iva %1 formato nnn.nnn.nnn").arg(nth), 11, S::SlotTaxable, F::Mask,
            "###,###,###");
        add(t + 2, QStringLiteral("Imponibile iva %1 formato nnn.nnn.nnn,00").arg(nth), 14, S::SlotTaxable, F::Mask,
            "###,###,##0.00");
        add(v, QStringLiteral("Importo iva %1 formato nn.nnn.nnn.nnn").arg(nth), 14, S::SlotVat, F::Mask,
            "##,###,###,###");
        add(v + 1, QStringLiteral("Importo iva %1 formato nnn.nnn.nnn").arg(nth), 11, S::SlotVat, F::Mask,
            "###,###,###");
        add(v + 2, QStringLiteral("Importo iva %1 formato nnn.nnn.nnn,00").arg(nth), 14, S::SlotVat, F::Mask,
            "###,###,##0.00");
    }
    // Only the positioned editors offer the quantity in letters; the older
    // positioned editor's list stops before the last two codes.
    byCode[164].offeredBy = byCode[165].offeredBy = OfferedByVisual | OfferedByOlder;
    // Assigning here replaces the kAll set earlier. This leaves 221 and 222 out of the older
    // editor's list, so that list is the visual one less two items.
    byCode[221].offeredBy = byCode[222].offeredBy = OfferedByGrid | OfferedByVisual;

    // Copies the map's values out in ascending code order. The catalogue is stored const, so the
    // pointers handed out by FindFieldCode and OfferedCodes keep pointing at the same entries.
    std::vector<FieldCodeEntry> out;
    out.reserve(byCode.size());
    for (auto& [code, e] : byCode) out.push_back(e);
    return out;
}

// Pads with blanks to n characters; passing false means a longer text is kept whole rather than
// cut.
QString padTo(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), false); }

}  // namespace

// A function-local static: it is built on the first call, initialised exactly once even across
// threads, and lives for the rest of the program. Returned references and entry pointers therefore
// stay valid.
const std::vector<FieldCodeEntry>& FieldCodeCatalogue() {
    static const std::vector<FieldCodeEntry> catalogue = build();
    return catalogue;
}

const FieldCodeEntry* FindFieldCode(int code) {
    // A 1000-slot pointer table built once from the catalogue. Codes with no entry stay null from
    // the value-initialised array, so lookup takes constant time.
    static const std::array<const FieldCodeEntry*, 1000> index = [] {
        std::array<const FieldCodeEntry*, 1000> a{};
        for (const FieldCodeEntry& e : FieldCodeCatalogue()) a[size_t(e.code)] = &e;
        return a;
    }();
    // A negative code, or one of 1000 and above, returns null instead of indexing past the table.
    return code >= 0 && code < 1000 ? index[size_t(code)] : nullptr;
}

const FieldCodeEntry* FindFieldCode(const QString& threeDigits) {
    // Only exactly three ASCII digits are accepted. "001" finds code 1, but "1", "01", " 01" and
    // "0a1" return null. "023" also returns null, because no entry has code 23.
    if (threeDigits.size() != 3) return nullptr;
    for (QChar c : threeDigits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return nullptr;
    // toInt cannot fail here because all three characters are digits, and leading zeros vanish:
    // "045" becomes 45.
    return FindFieldCode(threeDigits.toInt());
}

// An entry is kept when its offeredBy shares the editor bit, so unlabelled and reserved entries,
// whose offeredBy is 0, never pass. Pointers refer into the static catalogue, in its ascending
// order.
std::vector<const FieldCodeEntry*> OfferedCodes(EditorSet editor) {
    std::vector<const FieldCodeEntry*> out;
    for (const FieldCodeEntry& e : FieldCodeCatalogue())
        if (e.offeredBy & editor) out.push_back(&e);
    return out;
}

// BracketedCode zero-pads to three digits: 7 gives "[007]" and 188 gives "[188]". WidthText pads
// to two: 5 gives "(05)" and 40 gives "(40)".
QString BracketedCode(int code) { return QStringLiteral("[%1]").arg(code, 3, 10, QLatin1Char('0')); }
QString WidthText(int width) { return QStringLiteral("(%1)").arg(width, 2, 10, QLatin1Char('0')); }

// For code 1, the item is the label padded to 46 characters, then "[001]", a blank and "(40)". The
// bracketed code fills indices 46-50 and the width digits fill indices 53-54, which the two
// readers below cut out.
QString GridListItem(const FieldCodeEntry& e) {
    return padTo(e.label, 46) + BracketedCode(e.code) + QLatin1Char(' ') + WidthText(e.gridWidth);
}
// Both readers depend on the exact column layout of GridListItem. For code 6, GridItemCode gives
// "[006]", and GridItemWidth reads "05" and returns 5.
QString GridItemCode(const QString& item) { return item.mid(46, 5); }
int GridItemWidth(const QString& item) { return item.mid(53, 2).toInt(); }

// Entries without the grid bit, such as 164 and 165, are left out of these items.
QStringList FillCodeLists() {
    QStringList out;
    for (const FieldCodeEntry* e : OfferedCodes(OfferedByGrid)) out << GridListItem(*e);
    return out;
}

// The label is trimmed, then padded to 48. A four-character width text gets three blanks and a
// five-character one gets two, so the code starts at the same column for two- and three-digit
// widths. For example, code 16 gives "Provincia" padded to 48, then "(02)", three blanks and
// "[016]".
QString PositionedListItem(const FieldCodeEntry& e) {
    const QString width = WidthText(e.positionedWidth);
    return padTo(e.label.trimmed(), 48) + width + QString(width.size() == 4 ? 3 : 2, QLatin1Char(' ')) +
           BracketedCode(e.code);
}
// This works because PositionedListItem always ends with the five-character bracketed code, for
// example "[016]".
QString PositionedItemCode(const QString& item) { return item.right(5); }

namespace {
// Items and the width table come from the same filtered entries. The table is zeroed first, so
// codes the editor does not offer read as 0, and the bound check keeps writes inside its 301
// slots.
FieldCatalogueLists positionedLists(EditorSet editor) {
    FieldCatalogueLists out;
    out.widths.fill(0);
    for (const FieldCodeEntry* e : OfferedCodes(editor)) {
        out.items << PositionedListItem(*e);
        if (e->code >= 0 && e->code <= 300) out.widths[size_t(e->code)] = qint16(e->positionedWidth);
    }
    return out;
}
}  // namespace

// Only the bit differs between the two lists. The visual list includes 221 and 222, which the
// older editor's list lacks, while 164 and 165 appear in both but in no grid list.
FieldCatalogueLists FillFieldCatalogue() { return positionedLists(OfferedByVisual); }
FieldCatalogueLists FillOlderEditorCatalogue() { return positionedLists(OfferedByOlder); }

}  // namespace layouts
