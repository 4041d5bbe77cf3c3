// The card of one customer or supplier, and its two configurations.
#include "parties/PartyCardWindow.h"
#include "parties/PartyEntry.h"

#include "shared/RtfText.h"

#include "accounts/NameCompletionField.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "accounts/LookupList.h"
#include "shared/RoutineTexts.h"
#include "shared/WindowRoutines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// Built once on first call and shared by every fixed-width label and list of the card, so the
// columns of the deadline and document lines stay aligned.
const QFont& fixedFont() {
    static const QFont f(QStringLiteral("Courier New"), 9);
    return f;
}
}  // namespace

// Builds the name field and the four tabs, wires keys and clicks, then loads the party whose name
// another window left in G.PendingPartyName. The window keeps `cfg` by reference in cfg_, so the
// configuration must outlive it.
PartyCardWindow::PartyCardWindow(const char* name, const QString& title, const parties::CardConfig& cfg,
                                 QWidget* parent)
    : windows::Form({.name = name, .title = title, .twipsSize = {9600, 6600}, .placement = windows::Placement::Area,
                     .unloadOnClose = true, .escapeCloses = true, .editMenu = true},
                    parent),
      cfg_(cfg) {
    Label1 = add<QLabel>("Label1", cfg.nameCaption, {240, 270, 1100, 255});
    text1 = add<QLineEdit>("text1", {1440, 240, 4200, 315});
    text1->setMaxLength(30);
    TabPro1 = add<QTabWidget>("TabPro1", {240, 720, 9120, 5640});

    // "Anagrafica"
    auto* registry = new QWidget;
    registry->setObjectName(QStringLiteral("registryTab"));
    // Thirteen captions whose order showRegistry's list of texts must follow, index for index; the
    // empty second caption stands beside the name's second line.
    QStringList captions{QStringLiteral("Ragione sociale"), QString(), QStringLiteral("Indirizzo"), QStringLiteral("CAP"),
                         QStringLiteral("Città"), QStringLiteral("Prov."), QStringLiteral("Partita iva "),
                         QStringLiteral("Codice fiscale"), QStringLiteral("Tel."), QStringLiteral("Fax"),
                         QStringLiteral("Cellulare"), QStringLiteral("Condizioni di pagamento"), QStringLiteral("Listino")};
    // Rows of 300 twips (20 pixels); the controls in twips through the builder.
    const int row = 300;
    using windows::Make;
    using windows::TwipsRect;
    // Each caption and its value share one 300-twip row: caption 2 ("Indirizzo") sits at y = 120 +
    // 2 * 300 = 720. The value labels take plain text, so a stored name is shown exactly as
    // written, never read as markup.
    for (int i = 0; i < captions.size(); ++i) {
        Make<QLabel>(registry, nullptr, captions[i], TwipsRect{150, 120 + i * row, 2550, row});
        auto* v = Make<QLabel>(registry, QStringLiteral("value%1").arg(i));
        v->setGeometry(TwipsRect{2775, 120 + i * row, 6000, row}.pixels());
        v->setTextFormat(Qt::PlainText);
        v->setFont(fixedFont());
        values_.append(v);
    }
    // The three discount labels go after the thirteen registry values, so values_[13], [14] and
    // [15] are the discounts, as showRegistry indexes them. Their row follows the last caption: y
    // = 120 + 13 * 300 = 4020, boxes at x 2775, 3525 and 4275.
    if (cfg.showDiscounts) {
        const int y = 120 + int(captions.size()) * row;
        Make<QLabel>(registry, nullptr, QStringLiteral("Sconti/Maggioraz."), TwipsRect{150, y, 2550, row});
        for (int k = 0; k < 3; ++k) {
            auto* v = Make<QLabel>(registry, QStringLiteral("discount%1").arg(k + 1));
            v->setGeometry(TwipsRect{2775 + k * 750, y, 675, row}.pixels());
            v->setFont(fixedFont());
            values_.append(v);
        }
    }
    TabPro1->addTab(registry, QStringLiteral("Anagrafica"));

    // "Scadenze"
    auto* due = new QWidget;
    Option1 = Make<QRadioButton>(due, "Option1", QStringLiteral("Tutte"), TwipsRect{150, 120, 1500, 330});
    Option2 = Make<QRadioButton>(due, "Option2", QStringLiteral("Non pagate"), TwipsRect{1800, 120, 1800, 330});
    Option3 = Make<QRadioButton>(due, "Option3", QStringLiteral("Pagate"), TwipsRect{3750, 120, 1500, 330});
    // Matches the view LoadParty shows first.
    Option1->setChecked(true);
    Make<QLabel>(due, nullptr, cfg.deadlinesHeading, TwipsRect{150, 570, 8700, 270})->setFont(fixedFont());
    List2 = Make<lists::ListView>(due, "List2", TwipsRect{150, 870, 8700, 3750});
    List2->setFont(fixedFont());
    totalCaption = Make<QLabel>(due, nullptr, QStringLiteral("Totale:"), TwipsRect{4950, 4740, 900, 300});
    totalValue = Make<QLabel>(due, "totalValue", TwipsRect{6000, 4740, 2850, 300});
    totalValue->setFont(fixedFont());
    totalValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the "Non pagate" view shows a total; ShowDeadlines toggles both labels.
    totalCaption->hide();
    totalValue->hide();
    TabPro1->addTab(due, QStringLiteral("Scadenze"));

    // "Documenti": three lines per document, each of the first two ending in
    // the document's key; a double click shows that document.
    auto* docs = new QWidget;
    Make<QLabel>(docs, nullptr, cfg.documentsHeading, TwipsRect{150, 120, 8700, 300})->setFont(fixedFont());
    List1 = Make<lists::ListView>(docs, "List1", TwipsRect{150, 450, 8700, 4500});
    List1->setFont(fixedFont());
    TabPro1->addTab(docs, QStringLiteral("Documenti"));
    connect(List1, &QAbstractItemView::doubleClicked, this, [this] { ShowPickedDocument(); });

    // "Note"
    RichTextBox1 = new QTextEdit;
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    // A click in the notes gives the focus back to the name: nothing typed
    // there is kept.
    RichTextBox1->viewport()->installEventFilter(this);
    TabPro1->addTab(RichTextBox1, QStringLiteral("Note"));

    // ownKeys answers true for the keys it consumes: Esc closes the card, Return or Enter loads
    // the party typed. Any other key goes on to the completion field.
    completion_ = new NameCompletionField(text1, {QLatin1String(cfg.kind)}, cfg.lookupWindow);
    completion_->ownKeys = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            closeWindow();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            LoadParty();
            return true;
        }
        return false;
    };
    // After the completion's, so that this one sees F5 first and loads after the lookup.
    text1->installEventFilter(this);

    connect(Option1, &QRadioButton::clicked, this, [this] { ShowDeadlines(parties::DeadlineView::All); });
    connect(Option2, &QRadioButton::clicked, this, [this] { ShowDeadlines(parties::DeadlineView::Open); });
    connect(Option3, &QRadioButton::clicked, this, [this] { ShowDeadlines(parties::DeadlineView::Paid); });

    // The pending name is used once and then cleared, so a later window does not pick it up; a
    // party is loaded only when a name was handed over.
    text1->setText(G.PendingPartyName);
    G.PendingPartyName.clear();
    if (!text1->text().isEmpty()) LoadParty();
}

PartyCardWindow::~PartyCardWindow() { ClearStatusHint(); }

bool PartyCardWindow::eventFilter(QObject* watched, QEvent* event) {
    // F5 is always consumed, even when no lookup window is registered under cfg_.lookupWindow.
    // After the lookup, LoadParty does nothing if Esc left the field empty.
    if (watched == text1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        // The list is opened by name: it answers into the field, empty after Esc.
        if (windows::isRegistered(cfg_.lookupWindow)) {
            LookUpInto(text1, cfg_.lookupWindow);
            LoadParty();
        }
        return true;
    }
    // Left: a message, a menu or another window meanwhile loads nothing.
    if (watched == text1 && event->type() == QEvent::FocusOut &&
        FocusIs(watched, event, kOwnMoves))
        LoadParty();
    // Swallowing the press keeps the caret out of the read-only notes.
    if (watched == RichTextBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        text1->setFocus();
        return true;
    }
    return windows::Form::eventFilter(watched, event);
}

// The texts follow the captions' order, so values_[i] receives texts[i]; the price list number is
// shown as a decimal number. The notes reach the rich-text box as UTF-8 bytes.
void PartyCardWindow::showRegistry(const AccountRecord& r) {
    const QStringList texts{r.accountName, r.nameLine2,  r.address, r.postCode, r.city,
                            r.province,    r.vatNumber,  r.fiscalCode, r.phone, r.fax,
                            r.mobilePhone, r.paymentTermName, QString::number(r.priceListNumber)};
    // Zero discounts show as "0" here, unlike the blank field of the entry window.
    for (int i = 0; i < texts.size(); ++i) values_[i]->setText(texts[i]);
    if (cfg_.showDiscounts) {
        const int d[3] = {r.discount1, r.discount2, r.discount3};
        for (int k = 0; k < 3; ++k) values_[texts.size() + k]->setText(parties::DiscountText(d[k], parties::ZeroDiscount::Digit));
    }
    rtf::SetNotes(RichTextBox1, r.notes.toUtf8());
}

// An empty name returns true with nothing cleared. Otherwise the deadline list and total are
// emptied before the read, so a failed read leaves them empty while the rest of the card keeps the
// earlier party. On success the view goes back to "Tutte" and the field shows the name as stored.
bool PartyCardWindow::LoadParty() {
    ClearStatusHint();
    if (text1->text().isEmpty()) return true;
    List2->clear();
    totalValue->clear();
    AccountRecord r;
    QString code;
    if (!parties::ReadCardParty(cfg_, text1->text(), r, code)) {
        // The registry, notes and documents keep the party shown before.
        Beep();
        text1->setFocus();
        return false;
    }
    showRegistry(r);
    Option1->setChecked(true);
    ShowDeadlines(parties::DeadlineView::All);
    showDocuments(code);
    text1->setText(r.accountName);
    return true;
}

void PartyCardWindow::showDocuments(const QString& partyCode) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    List1->clear();
    auto docs = std::make_shared<const std::vector<parties::CardDocument>>(parties::ReadCardDocuments(cfg_, partyCode));
    // Each line is made when the list shows it.
    List1->setSource(std::make_unique<lists::IndexedSource>(int(docs->size()) * 3, [this, docs](int i) {
        return lists::ListRow{{parties::CardDocumentLine(cfg_, docs->at(std::size_t(i / 3)), i % 3)}, QString()};
    }));
    QApplication::restoreOverrideCursor();
}

// Needs a current row that is also selected; PickedDocumentKey gives an empty key for a dashes
// line, and then nothing is shown.
void PartyCardWindow::ShowPickedDocument() {
    const int row = List1->currentRow();
    if (row < 0 || !List1->isRowSelected(row)) return;
    const QString key = parties::PickedDocumentKey(List1->text(row));
    if (key.isEmpty()) return;
    ShowDocumentInView(key);
}

// The party is read again from the name field on every view change, rather than kept from
// LoadParty. If that read fails, the list stays empty after a beep.
void PartyCardWindow::ShowDeadlines(parties::DeadlineView view) {
    List2->clear();
    totalValue->clear();
    const bool withTotal = view == parties::DeadlineView::Open;
    totalCaption->setVisible(withTotal);
    totalValue->setVisible(withTotal);
    AccountRecord r;
    QString code;
    if (!parties::ReadCardParty(cfg_, text1->text(), r, code)) {
        Beep();
        text1->setFocus();
        return;
    }
    // The list reads the lines a page at a time as it shows them; only the
    // open view's total walks the party's deadlines whole, reading two
    // columns.  The views whose total is hidden hold 0 there, unsummed.
    List2->setSource(parties::DeadlineRows(cfg_, code, view));
    const double total = withTotal ? parties::OpenDeadlinesTotal(cfg_, code) : 0.0;
    totalValue->setText(FormatNumber(total, QStringLiteral("###,###,##0.00")));
}
