// The customer and supplier windows' shared page, and the entry window.
#include "parties/PartyEntryWindow.h"

#include "shared/RtfText.h"
#include "platform/Platform.h"

#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/PlainLineFields.h"
#include "shared/WindowRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextEdit>

namespace parties {

namespace {

// Makes a single-line field with a length cap and the plain-entry behaviour of UsePlainLineEntry,
// so each caller gives only its name, cap and place.
QLineEdit* field(QWidget* page, const char* name, int maxLength, const windows::TwipsRect& rect) {
    auto* f = windows::Make<QLineEdit>(page, name, rect);
    f->setMaxLength(maxLength);
    UsePlainLineEntry(f);
    return f;
}

// Captions are 255 twips high; the width defaults to 2400 and is passed only where a caption is
// narrower or longer, such as "Prov." at 600.
void label(QWidget* page, const char* name, const QString& caption, int left, int top, int width = 2400) {
    windows::Make<QLabel>(page, name, caption, windows::TwipsRect{left, top, width, 255});
}

}  // namespace

// The controls are made in one pass, the page's pointers are filled, and the page is wired so that
// its tables, combo lists and entry rules work before the window first shows; kind must already be
// set, because the discount controls depend on it.
void PartyPage::build(QWidget* window, int top) {
    TabPro1 = windows::Make<QTabWidget>(window, "TabPro1", windows::TwipsRect{120, top, 9840, 4800});
    QWidget* data = AddTabPage(TabPro1, QStringLiteral("Anagrafica"));
    QWidget* notes = AddTabPage(TabPro1, QStringLiteral("Note"));
    QWidget* dest = AddTabPage(TabPro1, QStringLiteral("Destinazione merce"));

    label(data, "Label1", QStringLiteral("Ragione sociale"), 120, 120);
    text1 = field(data, "text1", 30, {120, 360, 4440, 315});
    text2 = field(data, "text2", 30, {120, 690, 4440, 315});
    label(data, "Label3", QStringLiteral("Indirizzo"), 120, 1080);
    text3 = field(data, "text3", 30, {120, 1320, 4440, 315});
    label(data, "Label5", QStringLiteral("Città"), 120, 1710);
    text5 = field(data, "text5", 25, {120, 1950, 3600, 315});
    label(data, "Label6", QStringLiteral("Prov."), 3840, 1710, 600);
    text6 = field(data, "text6", 2, {3840, 1950, 720, 315});
    label(data, "Label4", QStringLiteral("CAP"), 120, 2340);
    text4 = field(data, "text4", 5, {120, 2580, 1200, 315});
    label(data, "Label7", QStringLiteral("Partita iva"), 120, 2970);
    text7 = field(data, "text7", 11, {120, 3210, 2400, 315});
    label(data, "Label9", QStringLiteral("Codice fiscale"), 120, 3600);
    text9 = field(data, "text9", 16, {120, 3840, 3000, 315});

    label(data, "Label13", QStringLiteral("Tel."), 4800, 120);
    text13 = field(data, "text13", 24, {4800, 360, 4800, 315});
    label(data, "Label14", QStringLiteral("Fax"), 4800, 750);
    text14 = field(data, "text14", 24, {4800, 990, 4800, 315});
    label(data, "Label30b", QStringLiteral("Cellulare"), 4800, 1380);
    text30 = field(data, "text30", 24, {4800, 1620, 4800, 315});
    label(data, "Label15", QStringLiteral("Condizioni di pagamento"), 4800, 2010, 3600);
    Combo1 = windows::Make<QComboBox>(data, "Combo1", windows::TwipsRect{4800, 2250, 4800, 315});
    // Only when HasDiscounts(kind) holds are the three rate fields and Check1 made; otherwise
    // sconto keeps its null entries and Check1 stays null, which is why read, show and clear test
    // the same condition or for null.
    if (HasDiscounts(kind)) {
        label(data, "Label16", QStringLiteral("Sconti/Maggiorazioni"), 4800, 2640, 3600);
        const char* names[] = {"sconto1", "sconto2", "sconto3"};
        for (int i = 0; i < 3; ++i) {
            // The three fields stand 840 twips apart and are 720 wide: left edges 4800, 5640 and
            // 6480, each leaving a 120-twip gap.
            auto* s = windows::Make<RateField>(data, names[i], windows::TwipsRect{4800 + i * 840, 2880, 720, 315});
            // Three characters are enough for the shape below, for example "-15".
            s->setMaxLength(3);
            // A sign, then up to two digits.
            s->setShape({.sign = true, .digits = 2, .decimals = 0});
            sconto[i] = s;
        }
        Check1 = windows::Make<QCheckBox>(data, "Check1", QStringLiteral("Automatico"),
                                          windows::TwipsRect{7440, 2880, 1800, 315});
    }
    label(data, "Label17", QStringLiteral("Listino prezzi"), 4800, 3270);
    Combo2 = windows::Make<QComboBox>(data, "Combo2", windows::TwipsRect{4800, 3510, 1200, 315});
    // Fifty-one items, "0" to "50", so an item's index equals its price list number; read and show
    // rely on this.
    for (int i = 0; i <= 50; ++i) Combo2->addItem(QString::number(i));
    Combo2->setCurrentIndex(0);

    XPButton203 = windows::Make<QPushButton>(notes, "XPButton203", windows::TwipsRect{120, 120, 480, 360});
    XPButton201 = windows::Make<QPushButton>(notes, "XPButton201", windows::TwipsRect{660, 120, 480, 360});
    XPButton202 = windows::Make<QPushButton>(notes, "XPButton202", windows::TwipsRect{1200, 120, 480, 360});
    XPButton204 = windows::Make<QPushButton>(notes, "XPButton204", windows::TwipsRect{1740, 120, 480, 360});
    XPButton203->setToolTip(QStringLiteral("Font e colore"));
    XPButton201->setToolTip(QStringLiteral("Allinea a sinistra"));
    XPButton202->setToolTip(QStringLiteral("Centra"));
    XPButton204->setToolTip(QStringLiteral("Allinea a destra"));
    RichTextBox1 = windows::Make<QTextEdit>(notes, "RichTextBox1", windows::TwipsRect{120, 600, 9480, 3600});
    QObject::connect(XPButton201, &QPushButton::clicked, RichTextBox1, [this] { RichTextBox1->setAlignment(Qt::AlignLeft); });
    QObject::connect(XPButton202, &QPushButton::clicked, RichTextBox1, [this] { RichTextBox1->setAlignment(Qt::AlignHCenter); });
    QObject::connect(XPButton204, &QPushButton::clicked, RichTextBox1, [this] { RichTextBox1->setAlignment(Qt::AlignRight); });
    // A cancelled dialog returns false and leaves the selection as it was.
    QObject::connect(XPButton203, &QPushButton::clicked, RichTextBox1, [this] {
        // The dialog starts from the selection's font, styles and colour, and
        // all seven come back to the selection.
        const QTextCharFormat now = RichTextBox1->currentCharFormat();
        const QFont f = RichTextBox1->currentFont();
        platform::TextStyle style{f.family(), f.pointSizeF(),        f.bold(),    f.italic(),
                                  f.underline(), f.strikeOut(),
                                  quint32(now.foreground().color().rgb() & 0xFFFFFF)};
        if (!platform::current().chooseTextStyle(style)) return;
        QTextCharFormat chosen;
        chosen.setFontFamilies({style.family});
        // A size of zero or less is not set, so the merge keeps each character's own size.
        if (style.pointSize > 0) chosen.setFontPointSize(style.pointSize);
        // Only Bold or Normal is written back, so any other weight the text had becomes one of
        // these two.
        chosen.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
        chosen.setFontItalic(style.italic);
        chosen.setFontUnderline(style.underline);
        chosen.setFontStrikeOut(style.strike);
        // The colour is built from the 24-bit value alone and comes out opaque.
        chosen.setForeground(QColor::fromRgb(QRgb(style.colour)));
        // A merge changes only the properties set on chosen and leaves the rest of each
        // character's format as it was.
        RichTextBox1->mergeCurrentCharFormat(chosen);
    });

    Spin = windows::Make<QSpinBox>(dest, "Spin", windows::TwipsRect{120, 360, 600, 315});
    // The range matches the destination tables, whose entries 1 to 30 are used and entry 0 never
    // is.
    Spin->setRange(1, 30);
    Label30 = windows::Make<QLabel>(dest, "Label30", QStringLiteral("1"), windows::TwipsRect{840, 390, 480, 255});
    label(dest, "Label21", QStringLiteral("Nominativo"), 120, 840);
    text21 = field(dest, "text21", 30, {120, 1080, 4440, 315});
    label(dest, "Label22", QStringLiteral("Indirizzo"), 120, 1470);
    text22 = field(dest, "text22", 30, {120, 1710, 4440, 315});
    label(dest, "Label23", QStringLiteral("Città"), 120, 2100);
    text23 = field(dest, "text23", 30, {120, 2340, 4440, 315});
    // The spin's new value picks which entry the three destination fields show.
    QObject::connect(Spin, &QSpinBox::valueChanged, Label30, [this](int n) { showDestination(n); });
    // Every edit of a destination field is stored at once in the table entry the spin shows.
    // Because showDestination writes the entry's own text back into the same fields, that store
    // rewrites the same values and changes nothing.
    auto keep = [this](QLineEdit* f, std::array<QString, 31>* table) {
        QObject::connect(f, &QLineEdit::textChanged, f, [this, table](const QString& t) { (*table)[Spin->value()] = t; });
    };
    keep(text21, &destinationName);
    keep(text22, &destinationAddress);
    keep(text23, &destinationCity);

    // Digits only for the post code and the VAT number.
    for (QLineEdit* f : {text4, text7}) UseDigitsOnly(f);
    // Upper case when the field is left; a message, a menu or another
    // window meanwhile leaves the text as typed.
    for (QLineEdit* f : {text6, text9}) OnFocusLeave(f, kMoves, [f] { f->setText(f->text().toUpper()); });
    // The list is read again when opened, so conditions entered meanwhile show.
    Combo1->installEventFilter(window);
    // The payment list is filled here so that the constructor's selectDefaultPaymentTerm finds its
    // item.
    refillPaymentTerms();
}

void PartyPage::refillPaymentTerms() {
    // The text is kept rather than the index, because items added or removed in the meantime can
    // move it. For example "30 gg" at index 2 is found again at 3; a name no longer listed gives
    // -1.
    const QString shown = Combo1->currentText();
    const int index = Combo1->currentIndex();
    Combo1->clear();
    Combo1->addItems(PaymentTermNames());
    // When nothing was selected, nothing is selected afterwards, even if the empty text matches an
    // item.
    Combo1->setCurrentIndex(index < 0 ? -1 : Combo1->findText(shown));
}

void PartyPage::selectDefaultPaymentTerm() {
    // If the default name is not in the list, findText gives -1 and the combo shows no selection.
    Combo1->setCurrentIndex(Combo1->findText(QLatin1String(kDefaultPaymentTerm)));
}

void PartyPage::showDestination(int n) {
    Label30->setText(QString::number(n));
    // Each setText below fires the field's textChanged handler, which writes that text back into
    // the table entry at the spin's value; when n equals that value the tables are left unchanged.
    const QString name = destinationName[n], address = destinationAddress[n], city = destinationCity[n];
    text21->setText(name);
    text22->setText(address);
    text23->setText(city);
}

void PartyPage::read(AccountRecord& r) const {
    r.accountName = text1->text();
    r.nameLine2 = text2->text();
    r.address = text3->text();
    r.city = text5->text();
    r.province = text6->text();
    r.postCode = text4->text();
    r.vatNumber = text7->text();
    r.fiscalCode = text9->text();
    r.phone = text13->text();
    r.fax = text14->text();
    r.mobilePhone = text30->text();
    // With no item selected the record gets an empty name, not the text of some item.
    r.paymentTermName = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
    if (HasDiscounts(kind)) {
        r.discount1 = DiscountFromText(sconto[0]->text());
        r.discount2 = DiscountFromText(sconto[1]->text());
        r.discount3 = DiscountFromText(sconto[2]->text());
        // Stored as 1 or 0; show checks the box only for exactly 1.
        r.autoDiscountFlag = Check1->isChecked() ? 1 : 0;
    }
    // No selection, as after clear, gives index -1, which is saved as price list 0.
    r.priceListNumber = qint16(qMax(0, Combo2->currentIndex()));
    r.notes = QString::fromLatin1(rtf::Notes(RichTextBox1));  // RTF: plain ASCII, letters as escapes
    // Entry 0 of each table is not copied, matching the spin's range of 1 to 30.
    for (int i = 1; i <= 30; ++i) {
        r.destinationName[i] = destinationName[i];
        r.destinationAddress[i] = destinationAddress[i];
        r.destinationCity[i] = destinationCity[i];
    }
}

void PartyPage::show(const AccountRecord& r) {
    // Clearing first empties the destination tables and returns to the first tab before the
    // record's values go in.
    clear();
    text1->setText(r.accountName);
    text2->setText(r.nameLine2);
    text3->setText(r.address);
    text5->setText(r.city);
    text6->setText(r.province);
    text4->setText(r.postCode);
    text7->setText(r.vatNumber);
    text9->setText(r.fiscalCode);
    text13->setText(r.phone);
    text14->setText(r.fax);
    text30->setText(r.mobilePhone);
    // A name the current list lacks leaves the combo with no selection.
    Combo1->setCurrentIndex(Combo1->findText(r.paymentTermName));
    if (HasDiscounts(kind)) {
        sconto[0]->setText(DiscountText(r.discount1));
        sconto[1]->setText(DiscountText(r.discount2));
        sconto[2]->setText(DiscountText(r.discount3));
        Check1->setChecked(r.autoDiscountFlag == 1);
    }
    // A number outside 0 to 50 leaves the combo with no selection, because no item has that index.
    Combo2->setCurrentIndex(r.priceListNumber >= 0 && r.priceListNumber <= 50 ? r.priceListNumber : -1);
    rtf::SetNotes(RichTextBox1, r.notes.toUtf8());
    for (int i = 1; i <= 30; ++i) {
        destinationName[i] = r.destinationName[i];
        destinationAddress[i] = r.destinationAddress[i];
        destinationCity[i] = r.destinationCity[i];
    }
    // setValue emits valueChanged only when the value changes, so the explicit call still shows
    // entry 1 when the spin was already at 1.
    Spin->setValue(1);
    showDestination(1);
}

void PartyPage::clear() {
    // Check1, Combo1 and the spin keep their state, so the next party starts with the same
    // automatic flag, payment condition and destination number.
    for (QLineEdit* f : {text1, text2, text3, text4, text5, text6, text7, text9, text13, text14, text30})
        f->clear();
    // sconto holds nulls when the party has no discounts.
    for (QLineEdit* s : sconto)
        if (s) s->clear();
    RichTextBox1->clear();
    destinationName = {};
    destinationAddress = {};
    destinationCity = {};
    // The tables are emptied first, so this blanks the three destination fields for whichever
    // entry the spin shows.
    showDestination(Spin->value());
    Combo2->setCurrentIndex(-1);
    TabPro1->setCurrentIndex(0);
}

// ---- the entry window ----

PartyEntryWindow::PartyEntryWindow(const char* name, const QString& title, PartyKind kind, QWidget* parent)
    : windows::Form({.name = name, .title = title, .twipsSize = {10200, 5880}, .placement = windows::Placement::Area,
                     .unloadOnClose = true, .editMenu = true},
                    parent) {
    // build tests kind, so it must be set before build runs.
    page.kind = kind;
    page.build(this, 120);
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {6960, 5160, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {8520, 5160, 1320, 405});
    // Runs after build, which filled the payment list.
    page.selectDefaultPaymentTerm();
    // Leaving the name: "Già registrato" for a name the chart holds.  The
    // save checks the trimmed name again.
    checks_ = new FieldChecks(this);
    // The check runs when the name field is left and refuses it when NameTakenOnLeave reports the
    // name as taken.
    checks_->add(page.text1, [this] { return !NameTakenOnLeave(page.text1->text()); });
    // Clicking Annulla does not run the name check, so a refused name cannot hold the operator in
    // the window.
    checks_->exempt(Command2);
    // Only customer windows watch the last destination field, so only they move on to Registra
    // from it.
    if (kind == PartyKind::Customer) page.text23->installEventFilter(this);
    connect(command1, &QPushButton::clicked, this, [this] { SaveNewParty(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Both cases only add behaviour: each event then goes on to the base filter, whose result is
// returned.
bool PartyEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The last field left by the operator or the program goes on to the
    // saving button; a message, a menu or another window is no leaving.
    // The cursor put back into a refused field meanwhile stays there.
    if (watched == page.text23 && event->type() == QEvent::FocusOut &&
        FocusIs(watched, event, kOwnMoves)) {
        command1->setFocus();
    } else if (watched == page.Combo1 && event->type() == QEvent::MouseButtonPress) {
        // The list is filled again before the press is passed on and opens it.
        page.refillPaymentTerms();
    }
    return windows::Form::eventFilter(watched, event);
}

// Order: pending field checks, the payment default, reading the page, then adding the record; the
// page is cleared only after a successful save.
void PartyEntryWindow::SaveNewParty() {
    // The name just left and refused has said so: the save adds no second
    // message of its own.
    if (!checks_->leaveForSave()) return;
    // An empty payment condition takes the default before reading, so the record gets it when the
    // list holds it.
    if (page.Combo1->currentText().isEmpty()) page.selectDefaultPaymentTerm();
    AccountRecord r;
    page.read(r);
    QString code;
    // A refused or failed save keeps what was typed.
    if (AddParty(kind(), r, code) != SaveOutcome::Saved) return;
    page.clear();
    // After clearing, the cursor goes back to the name for the next party.
    page.text1->setFocus();
    ForgetPagesCursor(this);
}

}  // namespace parties
