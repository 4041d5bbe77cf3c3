// REGMOVM: registers stock movements one at a time, each against a customer
// or a supplier.
#include "warehouse/REGMOVM.h"

#include "warehouse/ArticleCodeField.h"
#include "warehouse/ArticleList.h"
#include "warehouse/ArticleLookup.h"
#include "warehouse/StockMovementWindows.h"
#include "warehouse/StockPosting.h"

#include "accounts/NameCompletionField.h"
#include "deadlines/DeadlineWindows.h"
#include "shared/Dates.h"
#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QButtonGroup>
#include <algorithm>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr warehouse::PostingPositions kEntryPositions{.articleRead = 1170, .articleWrite = 1171};


}  // namespace

REGMOVM::REGMOVM(QWidget* parent)
    : windows::Form({.name = "REGMOVM", .title = QStringLiteral("Registrazione movimenti di magazzino"),
                     .twipsSize = {9360, 5880}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    auto* typeGroup = new QButtonGroup(this);
    // These arrays follow the order of types_, which type() maps by index onto
    // EntryMovementTypes(). Option5 "Scarico generico" is therefore the fifth type, although it
    // sits second from the left at 2640.
    const char* typeNames[] = {"Option1", "Option2", "Option3", "Option4", "Option5"};
    const char* typeCaptions[] = {" Carico", " Scarico", " Reso cliente", " Reso fornitore", " Scarico generico"};
    const int typeLeft[] = {240, 1440, 4560, 6240, 2640};
    const int typeWidth[] = {1200, 1200, 1680, 1800, 1920};
    for (std::size_t i = 0; i < types_.size(); ++i) {
        types_[i] = add<QRadioButton>(typeNames[i], QString::fromUtf8(typeCaptions[i]),
                                      {typeLeft[i], 240, typeWidth[i], 285});
        typeGroup->addButton(types_[i]);
    }
    // The named members point to the same buttons as types_.
    Option1 = types_[0], Option2 = types_[1], Option3 = types_[2], Option4 = types_[3], Option5 = types_[4];
    // The tab order follows the options as they stand.
    setTabOrder(Option1, Option2);
    // Option5 sits between Option2 and Option3 on screen, so in the tab order it comes right after
    // Option2.
    setTabOrder(Option2, Option5);
    setTabOrder(Option5, Option3);
    setTabOrder(Option3, Option4);

    Label1 = add<QLabel>("Label1", QStringLiteral("Fornitore"), {240, 720, 1680, 255});
    text1 = add<QLineEdit>("text1", {1920, 690, 4320, 315});
    text1->setMaxLength(30);
    Label2 = add<QLabel>("Label2", QStringLiteral("Data reg."), {240, 1140, 1680, 255});
    text2 = add<DateField>("text2", {1920, 1110, 1440, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("N. doc."), {3600, 1140, 900, 255});
    text3 = add<QLineEdit>("text3", {4560, 1110, 1680, 315});
    text3->setMaxLength(9);
    // The document number accepts digits only, up to 9 of them.
    UseDigitsOnly(text3);
    SelectAllOnEntry(text3);

    auto* codeGroup = new QButtonGroup(this);
    Option6 = add<QRadioButton>("Option6", QStringLiteral(" Articolo"), {240, 1620, 1320, 285});
    Option7 = add<QRadioButton>("Option7", QStringLiteral(" Barre"), {1920, 1620, 1200, 285});
    Option8 = add<QRadioButton>("Option8", QStringLiteral(" Fornitore"), {3240, 1620, 1440, 285});
    for (QRadioButton* o : {Option6, Option7, Option8}) codeGroup->addButton(o);
    Label4 = add<QLabel>("Label4", QStringLiteral("Codice"), {240, 2100, 1680, 255});
    text4 = add<ArticleCodeField>("text4", {1920, 2070, 2160, 315});
    text4->setMaxLength(13);
    text4->setAdvancedLookup(true);
    Label7 = add<QLabel>("Label7", QStringLiteral("Descrizione"), {240, 2520, 1680, 255});
    Label6 = add<QLabel>("Label6", {1920, 2520, 7200, 255});
    // Plain text makes a description containing markup characters show exactly as stored.
    Label6->setTextFormat(Qt::PlainText);

    Label5 = add<QLabel>("Label5", QStringLiteral("Quantità"), {240, 3000, 1680, 255});
    text5 = add<AmountField>("text5", {1920, 2970, 1800, 315});
    Label8 = add<QLabel>("Label8", QStringLiteral("Prezzo"), {240, 3420, 1680, 255});
    text6 = add<QLineEdit>("text6", {1920, 3390, 1800, 315});
    text6->setAlignment(Qt::AlignRight);
    SelectAllOnEntry(text6);
    Label9 = add<QLabel>("Label9", QStringLiteral("Sconto/maggioraz."), {240, 3840, 1680, 255});
    // Signed percentages with their decimals ("10,5" is 10,5 %, never 10);
    // a letter, or a key past the field's length, beeps.
    Sconto1 = add<RateField>("Sconto1", {1920, 3810, 720, 315});
    sconto2 = add<RateField>("sconto2", {2700, 3810, 720, 315});
    sconto3 = add<RateField>("sconto3", {3480, 3810, 720, 315});
    // Each percentage field takes at most 6 characters.
    for (QLineEdit* p : {Sconto1, sconto2, sconto3}) p->setMaxLength(6);
    Label10 = add<QLabel>("Label10", QStringLiteral("Valore"), {240, 4260, 1680, 255});
    text7 = add<AmountField>("text7", {1920, 4230, 1800, 315});
    MakeReadOnlyGrey(text7);
    // The value is computed and never typed, so tabbing skips it and it is left out of the order
    // below.
    text7->setFocusPolicy(Qt::NoFocus);

    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {3960, 5040, 1560, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5640, 5040, 1560, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Nuovo articolo"), {7320, 5040, 1800, 405});
    // From the document number straight to the article: the search options
    // are chosen with the mouse, after the buttons for the keyboard.
    {
        QWidget* const order[] = {text1,   text2,    text3,    text4,    text5,   text6,   Sconto1, sconto2,
                                  sconto3, command1, Command2, Command3, Option6, Option7, Option8};
        // Each consecutive pair is linked, so the 15 widgets give 14 setTabOrder calls.
        for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    }

    // priceMask reads this shared setting, so a zero is turned into 2 before showPrice below first
    // formats a price. The change stays in G for the rest of the program.
    if (G.param.rb.priceDecimals == 0) G.param.rb.priceDecimals = 2;
    text5->setValue(0);
    showPrice(0);
    text7->setValue(0);
    // type() reads this choice while the party field is built below; if no option were checked it
    // would fall back to the first type anyway.
    Option1->setChecked(true);
    Option6->setChecked(true);
    windows::UseKeypadComma(this);

    // The party field completes the names of the type's kind; F5 opens the
    // type's list.
    partyField_ = new NameCompletionField(text1, {type().partyKind}, type().partyLookup);
    checks_.exempt(Command2);
    // Leaving the party field presets the percentages (true); the re-check at registration passes
    // false, so percentages typed by hand stay.
    checks_.add(text1, [this] { return checkParty(true); });
    warehouse::PresetWarehouseDate(text2);
    checks_.add(text2, [this] { return checkDate(); });
    text4->setLeaveCheck([this] { return checkArticle(); }, &checks_);
    // A lookup empties the description; checkArticle fills it again once the code is accepted.
    connect(text4, &ArticleCodeField::lookedUp, this, [this] { Label6->clear(); });
    // An empty price is accepted as 0. Text that does not parse beeps, shows a message and keeps
    // the cursor in the field.
    checks_.add(text6, [this] {
        double price = 0;
        if (readPrice(price)) return true;
        Beep();
        ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QStringLiteral("Errore"));
        return false;
    });
    // Leaving any of the fields the value is computed from computes it again.
    for (QWidget* w : std::initializer_list<QWidget*>{text5, text6, Sconto1, sconto2, sconto3})
        OnFocusLeave(w, FocusChange::Operator, [this] { computeValue(); });
    // Entering the article field empties the description shown.
    OnFocusEntry(text4, kMoves, [this] { Label6->clear(); });

    // Clicking a type relabels the party field and switches the names it completes.
    for (QRadioButton* o : types_) connect(o, &QRadioButton::clicked, this, [this] { typeChosen(); });
    // Another type starts the party and the document number again: it is
    // chosen over a party of the other kind refused as the field is left.
    for (QRadioButton* o : types_) ChoiceEmpties(o, {text1, text3});
    connect(command1, &QPushButton::clicked, this, [this] { RegisterStockMovement(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(Command3, &QPushButton::clicked, this, [] {
        // The new-article window opens only if it is registered; otherwise the button does
        // nothing.
        if (windows::isRegistered(QStringLiteral("REGMAG")))
            windows::open(QStringLiteral("REGMAG"), windows::Modality::Modeless);
    });
}

// The index of the first checked option picks the type; with none checked, the first entry is
// used.
const warehouse::MovementTypeInfo& REGMOVM::type() const {
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i] && types_[i]->isChecked()) return warehouse::EntryMovementTypes()[i];
    return warehouse::EntryMovementTypes()[0];
}

// The key follows the search option: barcode, supplier code, or the article code (Option6, the
// default).
int REGMOVM::articleKey() const {
    if (Option7->isChecked()) return warehouse::kBarcodeIndex;
    if (Option8->isChecked()) return warehouse::kSupplierCodeIndex;
    return warehouse::kArticleCodeKey;
}

// Forgetting party_ makes the registration check the party again under the new type.
void REGMOVM::typeChosen() {
    Label1->setText(type().partyLabel);
    partyField_->setKinds({type().partyKind}, type().partyLookup);
    text1->clear();
    text3->clear();
    party_.reset();
}

// Beeps and puts the cursor back without a message; every caller shows no message either.
void REGMOVM::refuse(QWidget* field) {
    Beep();
    PutCursorBack(field);
}

// An empty name is accepted and forgets the party. A name that is not found, or a party whose kind
// does not fit the current type, beeps and is refused. Preset percentages fill all three fields
// only when PresetPercentages returns some.
bool REGMOVM::checkParty(bool presetPercentages) {
    const QString name = text1->text();
    if (name.isEmpty()) {
        party_.reset();
        return true;
    }
    warehouse::MovementParty found;
    if (warehouse::FindPartyByName(name, found) != vmx::Ok || !warehouse::PartyFitsType(found.account, type())) {
        party_.reset();
        Beep();
        return false;
    }
    party_ = found;
    if (presetPercentages)
        if (const auto p = warehouse::PresetPercentages(found.account, type())) {
            Sconto1->setText((*p)[0]);
            sconto2->setText((*p)[1]);
            sconto3->setText((*p)[2]);
        }
    return true;
}

bool REGMOVM::checkDate() { return warehouse::LeaveWarehouseDate(text2); }

// An empty code is accepted and forgets the article.
bool REGMOVM::checkArticle() {
    const QString code = text4->text();
    if (code.isEmpty()) {
        article_.reset();
        return true;
    }
    // A code the window has already put in place of what was typed is the
    // article's own code.
    if (article_ && code == article_->articleCode) {
        Label6->setText(article_->description);
        return true;
    }
    ArticleRecord a;
    // The lookup uses the key chosen by the options. On success the field gets the article's own
    // code, so a barcode typed under Option7 is replaced, and the next check takes the shortcut
    // above.
    if (warehouse::FindArticle(articleKey(), code, a) != vmx::Ok) {
        article_.reset();
        Beep();
        return false;
    }
    article_ = a;
    text4->setText(a.articleCode);
    Label6->setText(a.description);
    // A price is preset only once a party has been accepted; an article chosen before the party
    // keeps the typed price.
    if (party_)
        if (const auto price = warehouse::PresetPrice(a, party_->account, type())) {
            showPrice(*price);
            computeValue();
        }
    return true;
}

QString REGMOVM::priceMask() const { return warehouse::EntryPriceMask(G.param.rb.priceDecimals); }

// An empty price reads as 0; any other text is accepted only if ParseBoundedAmount accepts it.
bool REGMOVM::readPrice(double& out) const {
    const QString t = text6->text().trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    return ParseBoundedAmount(t, out);
}

void REGMOVM::showPrice(double price) { text6->setText(FormatNumber(price, priceMask())); }

// If the quantity or the price cannot be read, the value stays as it was.
void REGMOVM::computeValue() {
    double quantity = 0, price = 0;
    if (!text5->value(quantity) || !readPrice(price)) return;
    // The price is reformatted only when its field is not being typed in, so the text being
    // entered is never rewritten.
    if (!text6->hasFocus()) showPrice(price);
    text7->setValue(warehouse::MovementValue(price, quantity, {Sconto1->text(), sconto2->text(), sconto3->text()}));
}

void REGMOVM::RegisterStockMovement() {
    // Runs the pending leave check first; a field that refuses stops the registration.
    if (!checks_.leaveForSave()) return;
    const auto tell = [this](const QString& text, QWidget* field) {
        Beep();
        ShowMessage(text, MsgExclamation, QStringLiteral("Errore"));
        field->setFocus(Qt::OtherFocusReason);
    };
    // The required fields are checked in screen order; the first missing one gets a message and
    // the cursor.
    if (text1->text().isEmpty()) return tell(QStringLiteral("Non è stato inserito il cliente/fornitore"), text1);
    if (warehouse::IsUnenteredDate(text2->dateText())) return tell(QStringLiteral("Non è stata inserita la data"), text2);
    if (text4->text().isEmpty()) return tell(QStringLiteral("Non è stato inserito l'articolo"), text4);
    double quantity = 0, price = 0;
    // An empty quantity only moves the cursor there, with no message.
    if (text5->text().trimmed().isEmpty()) {
        text5->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!text5->value(quantity)) return tell(QStringLiteral("Importo non valido"), text5);
    if (!readPrice(price)) return tell(QStringLiteral("Importo non valido"), text6);
    // What leaving the fields checked is checked again.
    if (!checkDate()) return text2->setFocus(Qt::OtherFocusReason);
    // (Each check has beeped already.)
    if (!(party_ && party_->account.accountName == text1->text()) && !checkParty(false))
        return PutCursorBack(text1);
    // When these checks pass, party_ and article_ are both set. The fields are not empty, and an
    // accepted non-empty name or code always stores its record, which the dereferences below rely
    // on.
    if (!checkArticle()) return PutCursorBack(text4);

    // The party and the article as they are now: a party deleted or changed
    // to another kind meanwhile is refused, as is an article deleted.
    warehouse::MovementParty party;
    // The party is read again by its code and must still fit the current type.
    if (warehouse::ReadPartyAgain(party_->code, party) != vmx::Ok || !warehouse::PartyFitsType(party.account, type())) {
        party_.reset();
        return refuse(text1);
    }
    party_ = party;
    ArticleRecord article;
    // The article is read again by its own code, whichever search option was used, because
    // article_ holds that code.
    if (warehouse::FindArticle(warehouse::kArticleCodeKey, article_->articleCode, article) != vmx::Ok) {
        article_.reset();
        return refuse(text4);
    }

    computeValue();
    // The posted value is computed from the quantity and price read above, not read back from
    // text7.
    const double value = warehouse::MovementValue(price, quantity, {Sconto1->text(), sconto2->text(), sconto3->text()});
    const StockMovementRecord m = warehouse::EntryMovement(type(), DateToKey(text2->dateText()), text3->text(),
                                                           article, quantity, value, party);
    QString key;
    // The posting reports its own failure; what was typed stays.
    if (warehouse::PostStockMovement(G.pr.handle, m, kEntryPositions, key) != vmx::Ok) return;

    // Ready for the next article of the same type, party, date and document.
    text4->clear();
    // The type, party, date, document number and percentages are kept; only the article, the
    // quantity, the price, the value and the description are cleared.
    article_.reset();
    text5->setValue(0);
    showPrice(0);
    text7->setValue(0);
    Label6->clear();
    text4->setFocus(Qt::OtherFocusReason);
}

TAVRO_REGISTER_WINDOW(REGMOVM)
