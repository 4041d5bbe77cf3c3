// The editors of the minimum stock, the initial stock, the last purchase
// price and one list price of one article.

#include "warehouse/ArticleValueEditor.h"

#include "warehouse/ArticleCodeField.h"
#include "warehouse/ArticleList.h"
#include "warehouse/ArticleLookup.h"
#include "warehouse/PriceLists.h"
#include "warehouse/StockPosting.h"
#include "warehouse/StockRule.h"

#include "shared/EntryFields.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {

using Kind = ArticleValueEditor::Kind;

// Every save writes at its window's position.
constexpr warehouse::PostingPositions kSavePositions{.articleRead = 1821, .articleWrite = 1821};
// One form class serves four article edits, chosen by Kind. ConfigOf gives each kind its window
// name, title and captions, the constructor lays out the rows that differ by kind, and
// RegisterArticleValueEditors maps each name to a factory during static initialization. Leaving
// the code field loads the article and shows its current value(s). OK re-runs the field checks,
// parses the amounts and passes ChangeArticle a lambda that sets only this kind's fields, then
// clears the form on success. VARLIST reads and writes at position 1822; the other kinds use 1821.
constexpr warehouse::PostingPositions kListPricePositions{.articleRead = 1822, .articleWrite = 1822};

// The captions are UTF-8 byte strings, converted with fromUtf8 where they are shown.
struct Config {
    const char* name;
    const char* title;
    const char* heading;      // beside the current value
    const char* entryLabel;   // beside text2
};

Config ConfigOf(Kind k) {
    switch (k) {
    case Kind::MinimumStock: return {"REGSM", "Variazione scorta minima", "Scorta minima", "Quantità"};
    case Kind::InitialStock: return {"REGES", "Variazione esistenza iniziale", "Esistenza iniziale", "Quantità"};
    case Kind::PurchasePrice:
        return {"VARPA", "Variazione prezzo acquisto", "Prezzo ult. acquisto", "Prezzo acquisto"};
    case Kind::ListPrice: return {"VARLIST", "Variazione prezzo di listino", "Prezzo", "Nuovo prezzo"};
    }
    return {};
}

// Display-only labels, set to plain text so a description is never read as markup, with a sunken
// frame.
QLabel* Shown(QLabel* l) {
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return l;
}

// An empty field is accepted as 0. Text that ParseBoundedAmount refuses causes a beep and the
// "Importo non valido" message, and focus returns to the field so the caller stops.
bool ReadAmount(QLineEdit* field, double& out) {
    const QString t = field->text().trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    if (ParseBoundedAmount(t, out)) return true;
    Beep();
    ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QStringLiteral("Errore"));
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace

// Height depends on the kind: 3720 for REGES, which has an extra value row and entry; 3420 for
// VARLIST, which has the list-number row on top; 3000 for the rest.
ArticleValueEditor::ArticleValueEditor(Kind kind, QWidget* parent)
    : windows::Form({.name = ConfigOf(kind).name, .title = QString::fromUtf8(ConfigOf(kind).title),
                     .twipsSize = {7200, kind == Kind::InitialStock ? 3720 : kind == Kind::ListPrice ? 3420 : 3000},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent),
      kind_(kind) {
    const Config c = ConfigOf(kind);
    // The zero is replaced in G itself, so every later reader of the parameters also sees 2.
    if (isPrice() && G.param.rb.priceDecimals == 0) G.param.rb.priceDecimals = 2;

    // VARLIST asks for the list above the article.
    const int y = kind_ == Kind::ListPrice ? 420 : 0;
    if (kind_ == Kind::ListPrice) {
        add<QLabel>("Label10", QStringLiteral("Listino numero:"), {240, 270, 1920, 255});
        // Starts at list 1 and accepts two digits at most; the range check is CheckListNumber's.
        text3 = add<QLineEdit>("text3", QStringLiteral("1"), {2160, 240, 600, 315});
        text3->setMaxLength(2);
        UseDigitsOnly(text3);
    }
    add<QLabel>("Label1", QStringLiteral("Codice articolo"), {240, 270 + y, 1920, 255});
    text1 = add<ArticleCodeField>("text1", {2160, 240 + y, 2160, 315});
    text1->setMaxLength(13);
    text1->setAdvancedLookup(kind_ == Kind::MinimumStock || kind_ == Kind::ListPrice);
    add<QLabel>("Label3", QStringLiteral("Descrizione"), {240, 690 + y, 1920, 255});
    Label2 = Shown(add<QLabel>("Label2", {2160, 660 + y, 4800, 315}));
    add<QLabel>("Label5", QString::fromUtf8(c.heading), {240, 1110 + y, 1920, 255});
    Label4 = Shown(add<QLabel>("Label4", {2160, 1080 + y, 1800, 315}));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // top moves down by row heights, so later controls follow whichever optional rows were added.
    int top = 1500 + y;
    if (kind_ == Kind::InitialStock) {
        add<QLabel>("Label8", QStringLiteral("Valore"), {240, top + 30, 1920, 255});
        Label7 = Shown(add<QLabel>("Label7", {2160, top, 1800, 315}));
        Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        top += 420;
    }
    add<QLabel>("Label6", QString::fromUtf8(c.entryLabel), {240, top + 30, 1920, 255});
    if (isPrice()) {
        // A price keeps its decimals: the field is not reshaped to cents.
        text2 = add<QLineEdit>("text2", {2160, top, 1800, 315});
        text2->setAlignment(Qt::AlignRight);
    } else {
        text2 = add<AmountField>("text2", {2160, top, 1800, 315});
    }
    top += 420;
    if (kind_ == Kind::InitialStock) {
        add<QLabel>("Label9", QStringLiteral("Valore (per inventario al costo medio ponderato)"),
                    {240, top + 30, 4440, 255});
        top += 300;
        text10 = add<AmountField>("text10", {2160, top, 1800, 315});
        top += 420;
    }
    if (isPrice()) {
        // Seven whole digits and the decimals of the parameters.
        const int decimals = std::clamp(int(G.param.rb.priceDecimals), 2, 5);
        text2->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,7}(,[0-9]{0,%1})?").arg(decimals)), text2));
    }
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3480, top + 120, 1560, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5160, top + 120, 1560, 405});
    windows::UseKeypadComma(this);

    checks_.exempt(Command2);
    if (text3) checks_.add(text3, [this] { return CheckListNumber(); });
    // Leaving the code field runs the article lookup, and its result is recorded in checks_, which
    // Save consults again.
    text1->setLeaveCheck([this] { return ShowArticleToEdit(); }, &checks_);
    connect(command1, &QPushButton::clicked, this, [this] { Save(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

QString ArticleValueEditor::currentMask() const {
    // VARLIST uses the price mask for the parameters' decimals, VARPA the entry-price mask, and
    // the two stock kinds a fixed two-decimal mask.
    if (kind_ == Kind::ListPrice) return warehouse::PriceMask(G.param.rb.priceDecimals, QStringLiteral("###,###,##0"));
    if (kind_ != Kind::PurchasePrice) return QStringLiteral("###,###,##0.00");
    return warehouse::EntryPriceMask(G.param.rb.priceDecimals);
}

bool ArticleValueEditor::CheckListNumber() {
    if (warehouse::IsPriceListNumber(warehouse::PriceListNumberOf(text3->text()))) return true;
    Beep();
    return false;
}

void ArticleValueEditor::keyPressEvent(QKeyEvent* e) {
    // Only while the list number has focus; everywhere else Esc goes to Form's own handling.
    if (text3 && e->key() == Qt::Key_Escape && focusWidget() == text3) {
        closeWindow();
        return;
    }
    windows::Form::keyPressEvent(e);
}

void ArticleValueEditor::showCurrent(const ArticleRecord& a) {
    Label2->setText(a.description);
    switch (kind_) {
    case Kind::MinimumStock: Label4->setText(FormatNumber(a.minimumStock, currentMask())); break;
    case Kind::InitialStock:
        Label4->setText(FormatNumber(a.initialQuantity, currentMask()));
        Label7->setText(FormatNumber(a.initialValue, currentMask()));
        break;
    case Kind::PurchasePrice: Label4->setText(FormatNumber(a.lastPurchasePrice, currentMask())); break;
    case Kind::ListPrice: {
        // The list of the field at this moment; a list beyond 50 shows nothing,
        // and with more than five decimals the price on show stays as it was.
        const int n = warehouse::PriceListNumberOf(text3->text());
        if (!warehouse::IsPriceListNumber(n)) Label4->clear();
        else if (const QString mask = currentMask(); !mask.isEmpty())
            Label4->setText(FormatNumber(a.priceList[std::size_t(n)], mask));
        break;
    }
    }
}

bool ArticleValueEditor::ShowArticleToEdit() {
    const QString code = text1->text();
    // An empty code passes without clearing what is shown.
    if (code.isEmpty()) return true;
    ArticleRecord a;
    if (warehouse::FindArticle(0, code, a) != vmx::Ok) {
        // What was shown belongs to another code.
        Label2->clear();
        Label4->clear();
        if (Label7) Label7->clear();
        Beep();
        return false;
    }
    showCurrent(a);
    return true;
}

void ArticleValueEditor::clearAll() {
    text1->clear();
    text2->clear();
    if (text10) text10->clear();
    Label2->clear();
    Label4->clear();
    if (Label7) Label7->clear();
    text1->setFocus(Qt::OtherFocusReason);
}

void ArticleValueEditor::Save() {
    // Every registered field check runs again first, and any refusal stops the save.
    if (!checks_.leaveForSave()) return;
    // The list number is checked again: a list outside 1 to 50 saves nothing.
    if (text3 && !CheckListNumber()) {
        text3->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString code = text1->text();
    // An empty code saves nothing and shows no message.
    if (code.isEmpty()) return;
    double first = 0, second = 0;
    if (!ReadAmount(text2, first)) return;
    if (text10 && !ReadAmount(text10, second)) return;
    // Kinds other than VARLIST get list 0, which the save lambda never reads.
    const int list = text3 ? warehouse::PriceListNumberOf(text3->text()) : 0;
    const warehouse::PostingPositions at = kind_ == Kind::ListPrice ? kListPricePositions : kSavePositions;
    // ChangeArticle recomputes stock and available from the quantities:
    // the initial quantity counts at once, the other two leave them as they were.
    const qint16 st = warehouse::ChangeArticle(
        code,
        [&](ArticleRecord& a) {
            // The lambda writes only this kind's fields on the record ChangeArticle hands it.
            switch (kind_) {
            case Kind::MinimumStock: a.minimumStock = first; break;
            case Kind::InitialStock:
                a.initialQuantity = first;
                a.initialValue = second;
                break;
            case Kind::PurchasePrice: a.lastPurchasePrice = first; break;
            case Kind::ListPrice: a.priceList[std::size_t(list)] = first; break;
            }
        },
        at);
    // An article deleted meanwhile is told, and what was typed stays.
    if (st == vmx::NotFound) ReportStatus(st, OpWrite, warehouse::kArticlesArchive, at.articleWrite);
    // Any failure keeps what was typed. Only Ok clears the form, and clearAll leaves text3's list
    // number in place for the next article.
    if (st != vmx::Ok) return;
    clearAll();
}

void RegisterArticleValueEditors() {
    // Each name's factory captures its kind, so opening REGSM builds a MinimumStock editor, always
    // as a modeless window.
    for (Kind k : {Kind::MinimumStock, Kind::InitialStock, Kind::PurchasePrice, Kind::ListPrice})
        windows::registerWindow(QLatin1String(ConfigOf(k).name),
                                [k] { return static_cast<QWidget*>(new ArticleValueEditor(k)); },
                                windows::Modality::Modeless);
}

namespace {
// Runs the registration while this file's statics are initialized; the comma operator yields true
// for the otherwise unused flag.
[[maybe_unused]] const bool registered = (RegisterArticleValueEditors(), true);
}
