/*
 * Builds five positioned layouts in code and hands them to the layout store and to the company's
 * assignment. A Sheet gathers boxes into one Type2Layout. field and text add head or tail boxes
 * through box. column adds a central-row column together with its heading in the head, and finish
 * fills the header's central block. head and tailRule add the parts every document shares, and
 * priced and delivery add the columns and tail of their kind. StandardLayouts pairs each result
 * with its document types, and both public users rebuild that list on every call.
 */
#include "layouts/StandardLayouts.h"

#include "layouts/DocumentPrinting.h"
#include "layouts/FieldCodes.h"

namespace layouts {

namespace {

constexpr double kWhite = 16777215;  // red + 256 green + 65536 blue
const QString kFont = QStringLiteral("Arial");

// The value goes into pagePart through a plain cast, so 1 marks a head box and 2 a tail box.
enum class Part { Head = 1, Tail = 2 };

// The builder of one layout: boxes in the order they are added.
class Sheet {
public:
    // The store keys the layout by this name, after LayoutName, and InstallStandardLayouts checks
    // for it under the same name.
    explicit Sheet(const QString& name) { layout_.name = name; }

    // A box printing a data item of the document.
    Type2LayoutField& field(Part part, int code, double left, double top, double width,
                            const QString& alignment = QStringLiteral("Sinistra")) {
        Type2LayoutField& f = box(part, left, top, width, alignment);
        // contentKind 1 marks a data item, whose code is stored in the form BracketedCode gives
        // it.
        f.contentKind = 1;
        f.fieldCode = BracketedCode(code);
        return f;
    }
    // A box printing a fixed text.
    Type2LayoutField& text(Part part, const QString& text, double left, double top, double width,
                           const QString& alignment = QStringLiteral("Sinistra")) {
        Type2LayoutField& f = box(part, left, top, width, alignment);
        // contentKind 2 marks fixed text, so fieldCode keeps its default.
        f.contentKind = 2;
        f.fixedText = text;
        return f;
    }
    // A caption in small bold type followed by its data item on the right.
    void pair(Part part, const QString& caption, int code, double left, double top, double captionWidth,
              double width, const QString& alignment = QStringLiteral("Sinistra")) {
        // The value starts where the caption ends: "Numero" at 1.5 with a 1.6 caption puts the
        // value at 3.1, running 2.0 wide to 5.1.
        text(part, caption, left, top, captionWidth).bold = 1;
        field(part, code, left + captionWidth, top, width, alignment);
    }
    // A column of the central rows, with its heading above the block.
    void column(const QString& heading, int code, double width, const QString& alignment) {
        // A column is a central-row record, not an element, and its left edge comes only from the
        // order in which columns are added.
        Type2LayoutRow c;
        c.columnWidth = width;
        c.fontName = kFont;
        c.fontSize = QStringLiteral("9");
        c.alignment = alignment;
        c.backColour = kWhite;
        c.contentKind = 1;
        c.fieldCode = BracketedCode(code);
        // The heading is an ordinary head element placed 0.6 above the table top, at 8.4. With the
        // invoice widths the headings start at 1.5, 4.1, 11.0, 12.9, 15.3, 16.8 and 19.2.
        Type2LayoutField& h = text(Part::Head, heading, columnsLeft_, kTableTop - kHeadingHeight, width, alignment);
        h.bold = 1;
        h.height = kHeadingHeight;
        h.borders = QStringLiteral("In alto/basso");
        // Advancing only after the heading is placed keeps each heading on its own column's left
        // edge.
        columnsLeft_ += width;
        layout_.columns.push_back(c);
    }

    Type2Layout finish(int rows) {
        Type2LayoutHeader& h = layout_.header;
        h.centralRowCount = qint16(rows);
        // The column count comes from the columns added, so finish must follow the last column
        // call.
        h.centralColumnCount = qint16(layout_.columns.size());
        h.centralLeft = kLeft;
        h.centralTop = kTableTop;
        h.centralBorders = QStringLiteral("Nessuno");
        // Returns a copy, so later calls on the sheet leave the returned layout unchanged.
        return layout_;
    }

    static constexpr double kLeft = 1.5;
    static constexpr double kTableTop = 9.0;
    static constexpr double kHeadingHeight = 0.6;

private:
    // Every box starts as element kind 1, 0.5 high, in Arial 9 with no borders and a white
    // background; callers change only what differs.
    Type2LayoutField& box(Part part, double left, double top, double width, const QString& alignment) {
        Type2LayoutField f;
        f.elementKind = 1;
        f.pagePart = qint16(part);
        f.left = left;
        f.top = top;
        f.width = width;
        f.height = 0.5;
        f.fontName = kFont;
        f.fontSize = QStringLiteral("9");
        f.borders = QStringLiteral("Nessuno");
        f.alignment = alignment;
        f.backColour = kWhite;
        layout_.elements.push_back(f);
        // The reference points into a vector and stays valid only until the next box is added,
        // which is why every caller sets bold, height or size before adding another.
        return layout_.elements.back();
    }

    Type2Layout layout_;
    // The left edge of the next column: it starts at kLeft and grows by each column's width.
    double columnsLeft_ = kLeft;
};

// What every document shows at its head: the company, the title with number,
// date and page, the party with its payment condition.
void head(Sheet& s, const QString& title) {
    Type2LayoutField& company = s.field(Part::Head, 1, Sheet::kLeft, 1.0, 9.0);
    company.fontSize = QStringLiteral("12");
    company.bold = 1;
    // The first line is 0.7 high, so the second line starts right below it at 1.7.
    company.height = 0.7;
    s.field(Part::Head, 2, Sheet::kLeft, 1.7, 9.0);
    s.field(Part::Head, 3, Sheet::kLeft, 2.2, 9.0);
    s.pair(Part::Head, QStringLiteral("P. IVA"), 4, Sheet::kLeft, 2.7, 1.5, 4.0);

    // The title is 0.8 high and ends at 5.0, just above the number, date and page line at 5.2.
    Type2LayoutField& t = s.text(Part::Head, title, Sheet::kLeft, 4.2, 9.0);
    t.fontSize = QStringLiteral("14");
    t.bold = 1;
    t.height = 0.8;
    s.pair(Part::Head, QStringLiteral("Numero"), 6, Sheet::kLeft, 5.2, 1.6, 2.0);
    s.pair(Part::Head, QStringLiteral("Data"), 7, 5.3, 5.2, 1.0, 2.4);
    s.pair(Part::Head, QStringLiteral("Pagina"), 10, 8.9, 5.2, 1.3, 1.0);
    s.pair(Part::Head, QStringLiteral("Pagamento"), 26, Sheet::kLeft, 7.0, 2.0, 7.5);

    // The right block runs from 11.0 to 19.5. The 5.7 line splits it into boxes 1.2, 6.3 and 1.0
    // wide, starting at 11.0, 12.2 and 18.5.
    const double x = 11.0;
    s.text(Part::Head, QStringLiteral("Spett.le"), x, 3.6, 8.5).italic = 1;
    Type2LayoutField& name = s.field(Part::Head, 11, x, 4.2, 8.5);
    name.bold = 1;
    s.field(Part::Head, 12, x, 4.7, 8.5);
    s.field(Part::Head, 13, x, 5.2, 8.5);
    s.field(Part::Head, 14, x, 5.7, 1.2);
    s.field(Part::Head, 15, x + 1.2, 5.7, 6.3);
    s.field(Part::Head, 16, x + 7.5, 5.7, 1.0);
    s.pair(Part::Head, QStringLiteral("P. IVA"), 17, x, 6.4, 1.8, 4.0);
    s.pair(Part::Head, QStringLiteral("Cod. fiscale"), 19, x, 6.9, 1.8, 4.5);
}

// The line across the page above the tail.
void tailRule(Sheet& s, double top) {
    // An empty text 0.1 high whose only border is its top edge draws the line. Set 0.3 above top
    // and 18.5 wide, it spans 1.5 to 20.0, the same span as the columns.
    Type2LayoutField& rule = s.text(Part::Tail, QString(), Sheet::kLeft, top - 0.3, 18.5);
    rule.height = 0.1;
    rule.borders = QStringLiteral("In alto");
}

// The rows of a priced document and its tail: VAT summary and totals.
Type2Layout priced(const QString& name, const QString& title) {
    Sheet s(name);
    head(s, title);
    const QString left = QStringLiteral("Sinistra"), right = QStringLiteral("Destra"), centre = QStringLiteral("Centro");
    // The seven widths add up to 18.5, so the table fills 1.5 to 20.0.
    s.column(QStringLiteral("Codice"), 45, 2.6, left);
    s.column(QStringLiteral("Descrizione"), 48, 6.9, left);
    s.column(QStringLiteral("Quantità"), 60, 1.9, right);
    s.column(QStringLiteral("Prezzo"), 67, 2.4, right);
    s.column(QStringLiteral("Sconti"), 69, 1.5, centre);
    s.column(QStringLiteral("Importo"), 75, 2.4, right);
    s.column(QStringLiteral("IVA"), 76, 0.8, centre);

    // The VAT summary, three slots, under its headings.
    const double top = 22.6;
    tailRule(s, top);
    s.text(Part::Tail, QStringLiteral("IVA"), Sheet::kLeft, top, 1.0).bold = 1;
    s.text(Part::Tail, QStringLiteral("Descrizione"), 2.5, top, 3.8).bold = 1;
    s.text(Part::Tail, QStringLiteral("Imponibile"), 6.3, top, 2.6, right).bold = 1;
    s.text(Part::Tail, QStringLiteral("Imposta"), 8.9, top, 2.4, right).bold = 1;
    for (int n = 1; n <= 3; ++n) {
        // Slot n lies 0.5·n below the headings, at 23.1, 23.6 and 24.1. The first two codes step
        // by 1 and the last two by 3, so slot 2 uses 107, 117, 126 and 141.
        const double y = top + 0.5 * n;
        s.field(Part::Tail, 105 + n, Sheet::kLeft, y, 1.0);
        s.field(Part::Tail, 115 + n, 2.5, y, 3.8);
        s.field(Part::Tail, 123 + (n - 1) * 3, 6.3, y, 2.6, right);
        s.field(Part::Tail, 138 + (n - 1) * 3, 8.9, y, 2.4, right);
    }
    // The totals use 3.5-wide captions from 12.5 and right-aligned values from 16.0 to 19.5, one
    // row every 0.5.
    const double x = 12.5;
    s.pair(Part::Tail, QStringLiteral("Totale merce"), 94, x, top, 3.5, 3.5, right);
    s.pair(Part::Tail, QStringLiteral("Sconto cassa"), 103, x, top + 0.5, 3.5, 3.5, right);
    s.pair(Part::Tail, QStringLiteral("Totale imponibile"), 96, x, top + 1.0, 3.5, 3.5, right);
    s.pair(Part::Tail, QStringLiteral("Totale IVA"), 98, x, top + 1.5, 3.5, 3.5, right);
    // The grand total sits 0.8 below the last total, at 24.9, in larger type and boxed on every
    // side.
    Type2LayoutField& caption = s.text(Part::Tail, QStringLiteral("TOTALE"), x, top + 2.3, 3.5);
    caption.bold = 1;
    caption.fontSize = QStringLiteral("11");
    Type2LayoutField& total = s.field(Part::Tail, 100, x + 3.5, top + 2.3, 3.5, right);
    total.bold = 1;
    total.fontSize = QStringLiteral("11");
    total.borders = QStringLiteral("Tutti");
    return s.finish(34);
}

// The rows of a DDT (goods and quantities) and its transport data.
Type2Layout delivery(const QString& name, const QString& title) {
    Sheet s(name);
    head(s, title);
    const QString left = QStringLiteral("Sinistra"), right = QStringLiteral("Destra"), centre = QStringLiteral("Centro");
    // These four widths also add up to 18.5, with the description taking the room the price
    // columns take in priced documents.
    s.column(QStringLiteral("Codice"), 45, 3.0, left);
    s.column(QStringLiteral("Descrizione"), 48, 11.0, left);
    s.column(QStringLiteral("U.M."), 56, 1.5, centre);
    s.column(QStringLiteral("Quantità"), 60, 3.0, right);

    const double top = 22.6;
    tailRule(s, top);
    // Left captions are 4.0 wide from 1.5, so their values run from 5.5 to 10.5; the right block
    // from 11.5 puts its values at 15.0.
    s.pair(Part::Tail, QStringLiteral("Causale del trasporto"), 157, Sheet::kLeft, top, 4.0, 5.0);
    s.pair(Part::Tail, QStringLiteral("Trasporto a mezzo"), 152, Sheet::kLeft, top + 0.5, 4.0, 5.0);
    s.pair(Part::Tail, QStringLiteral("Porto"), 151, Sheet::kLeft, top + 1.0, 4.0, 5.0);
    s.pair(Part::Tail, QStringLiteral("Aspetto dei beni"), 153, Sheet::kLeft, top + 1.5, 4.0, 5.0);
    s.pair(Part::Tail, QStringLiteral("Vettore"), 160, Sheet::kLeft, top + 2.0, 4.0, 5.0);
    const double x = 11.5;
    s.pair(Part::Tail, QStringLiteral("Numero colli"), 154, x, top, 3.5, 2.0);
    s.pair(Part::Tail, QStringLiteral("Peso netto"), 155, x, top + 0.5, 3.5, 2.0);
    s.pair(Part::Tail, QStringLiteral("Peso lordo"), 156, x, top + 1.0, 3.5, 2.0);
    s.pair(Part::Tail, QStringLiteral("Inizio trasporto"), 158, x, top + 1.5, 3.5, 2.4);
    s.pair(Part::Tail, QStringLiteral("Ora"), 159, x, top + 2.0, 3.5, 2.0);
    // The signature captions sit 3.3 below the tail top, at 25.9, under the two blocks.
    s.text(Part::Tail, QStringLiteral("Firma del conducente"), Sheet::kLeft, top + 3.3, 6.0);
    s.text(Part::Tail, QStringLiteral("Firma del destinatario"), 11.5, top + 3.3, 6.0);
    return s.finish(34);
}

}  // namespace

// The invoice layout serves both "fv" and "fa", and every other layout serves one type.
std::vector<StandardLayout> StandardLayouts() {
    return {
        {priced(QStringLiteral("Fattura"), QStringLiteral("FATTURA")), {QStringLiteral("fv"), QStringLiteral("fa")}},
        {delivery(QStringLiteral("Documento di trasporto"), QStringLiteral("DOCUMENTO DI TRASPORTO")),
         {QStringLiteral("bv")}},
        {priced(QStringLiteral("Offerta"), QStringLiteral("OFFERTA")), {QStringLiteral("of")}},
        {priced(QStringLiteral("Conferma ordine"), QStringLiteral("CONFERMA D'ORDINE")), {QStringLiteral("co")}},
        {priced(QStringLiteral("Nota di credito"), QStringLiteral("NOTA DI CREDITO")), {QStringLiteral("nc")}},
    };
}

bool InstallStandardLayouts() {
    bool ok = true;
    for (const StandardLayout& s : StandardLayouts())
        if (!Type2LayoutExists(s.layout.name) && !WriteType2Layout(s.layout)) ok = false;
    return ok;
}

LayoutAssignment StandardLayoutAssignment() {
    LayoutAssignment a;
    for (const StandardLayout& s : StandardLayouts())
        for (const QString& type : s.documentTypes) *LayoutChoiceField(a, type) = LayoutChoiceText(2, s.layout.name);
    return a;
}

}  // namespace layouts
