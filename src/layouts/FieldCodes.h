#pragma once
// The one catalogue of layout field codes.  Every reader takes it from here:
// the character-grid editor's two code lists, the positioned editors' code
// lists and width table, and the document printer's value routines.  A code
// is three digits; a stored layout holds it in brackets ("[001]").

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace layouts {

// Which editors offer a code in their lists.
enum EditorSet : unsigned {
    OfferedByGrid = 1,     // the character-grid editor (REGMOD)
    OfferedByVisual = 2,   // the visual positioned editor (REGVISUAL)
    OfferedByOlder = 4,    // the older positioned editor (REGMOD2)
};

// Where a code's value comes from and how it is formed.  The form decides
// the blank rule: a masked number prints blanks when it is zero, a row text
// prints blanks on a free-text ("*") or note ("**") row.
enum class Form {
    Text,          // left-aligned, filled with blanks to the width
    RowText,       // as Text, blank on "*" and "**" rows
    RowFirstN,     // the first `width` characters, blank on "*" and "**" rows
    FirstN,        // the first `width` characters
    Mask,          // a number under `mask`, right-aligned, blank when zero
    Special,       // a value of its own (page, number, rates, dates, discounts…)
};

enum class Source {
    None,
    CompanyName, CompanyAddress, CompanyCity, CompanyVat,
    DocumentNumber, DocumentDate, PageNumber,
    PartyName, PartyName2, PartyAddress, PartyPostCode, PartyCity, PartyProvince, PartyVat, PartyFiscalCode,
    Destination1, Destination2, Destination3, PartyPaymentTerm, PartyPhone, PartyFax, PartyMobile,
    RowCode, RowDescription, ArticleAltDescription, ArticleAltDescription2, ArticleSupplierCode, ArticleBarcode,
    ArticleCategory, ArticleFree1, ArticleFree2, ArticleUnit, RowQuantity, RowPrice, RowDiscounts12,
    RowDiscounts123, RowAmount, RowVatCode,
    Reserved29, Reserved30, Reserved31, Reserved32, GrossTotal, TaxableTotal, VatTotal, TotalDue,
    CashDiscountPercent, CashDiscount, NetAfterCashDiscount,
    SlotCode, SlotRate, SlotDescription, SlotTaxable, SlotVat,
    CarriageTerms, TransportBy, GoodsAppearance, PackageCount, NetWeight, GrossWeight, TransportReason,
    TransportDate, TransportTime, CarrierName, CarrierAddress, DeliveryNoteNumber, DeliveryNoteDate,
    QuantityLettersWhole, QuantityLetters, NoteLine, QuantityTotal, TotalDueInEuro, PaymentText,
    WithholdingAmount, WithholdingRate, NumberAndYear, TotalDuePlusWithholding,
};

struct FieldCodeEntry {
    int code = 0;              // 1 to 222
    QString label;             // the editors' description; empty for codes no editor offers
    int gridWidth = 0;         // columns a character-grid placeholder takes
    int positionedWidth = 0;   // width the positioned editors show; 0 where they do not offer it
    unsigned offeredBy = 0;    // EditorSet bits
    Source source = Source::None;
    Form form = Form::Text;
    QString mask;              // for Form::Mask
    int slot = 0;              // VAT summary slot 1-5 for the slot sources
};

// The 160 codes, in ascending code order.
const std::vector<FieldCodeEntry>& FieldCodeCatalogue();
// The entry of a code, or null when the code has none.
const FieldCodeEntry* FindFieldCode(int code);
// The entry named by three characters compared exactly ("001"), or null.
const FieldCodeEntry* FindFieldCode(const QString& threeDigits);
// The entries an editor offers, in ascending code order.
std::vector<const FieldCodeEntry*> OfferedCodes(EditorSet editor);

// "[001]", and "(40)" for a width.
QString BracketedCode(int code);
QString WidthText(int width);

// The character-grid editor's list item: the label padded to 46 characters,
// the code in columns 47-51, a blank, the width in columns 53-56.
QString GridListItem(const FieldCodeEntry& e);
// The code and width a grid list item carries (columns 47-51 and 54-55).
QString GridItemCode(const QString& item);
int GridItemWidth(const QString& item);
// FillCodeLists: the character-grid editor's items (138), in code order.
QStringList FillCodeLists();

// The positioned editors' list item: the label padded to 48 characters, the
// width text, three blanks and the code; its last five characters are the code.
QString PositionedListItem(const FieldCodeEntry& e);
// The code of a positioned list item: its last five characters.
QString PositionedItemCode(const QString& item);

// The code width table of the positioned editors: 301 entries by code
// number, 0 where no entry of the list has that number.
using CodeWidthTable = std::array<qint16, 301>;
struct FieldCatalogueLists {
    QStringList items;   // in ascending code order; the lists sort themselves
    CodeWidthTable widths{};
};
// FillFieldCatalogue: REGVISUAL's 140 items and width table.
FieldCatalogueLists FillFieldCatalogue();
// REGMOD2's list: the same less "[221]" and "[222]" (138 items).
FieldCatalogueLists FillOlderEditorCatalogue();

}  // namespace layouts
