// The card of one customer or supplier, and its two configurations.
#include "parties/PartyCardWindow.h"

#include "parties/RtfText.h"

#include "accounts/NameCompletionField.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "accounts/LookupList.h"
#include "shared/RoutineTexts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {
const QFont& fixedFont() {
    static const QFont f(QStringLiteral("Courier New"), 9);
    return f;
}
}  // namespace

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
    QStringList captions{QStringLiteral("Ragione sociale"), QString(), QStringLiteral("Indirizzo"), QStringLiteral("CAP"),
                         QStringLiteral("Città"), QStringLiteral("Prov."), QStringLiteral("Partita iva "),
                         QStringLiteral("Codice fiscale"), QStringLiteral("Tel."), QStringLiteral("Fax"),
                         QStringLiteral("Cellulare"), QStringLiteral("Condizioni di pagamento"), QStringLiteral("Listino")};
    const int row = 20;
    for (int i = 0; i < captions.size(); ++i) {
        auto* c = new QLabel(captions[i], registry);
        c->setGeometry(10, 8 + i * row, 170, row);
        auto* v = new QLabel(registry);
        v->setObjectName(QStringLiteral("value%1").arg(i));
        v->setTextFormat(Qt::PlainText);
        v->setFont(fixedFont());
        v->setGeometry(185, 8 + i * row, 400, row);
        values_.append(v);
    }
    if (cfg.showDiscounts) {
        auto* c = new QLabel(QStringLiteral("Sconti/Maggioraz."), registry);
        const int y = 8 + int(captions.size()) * row;
        c->setGeometry(10, y, 170, row);
        for (int k = 0; k < 3; ++k) {
            auto* v = new QLabel(registry);
            v->setObjectName(QStringLiteral("discount%1").arg(k + 1));
            v->setFont(fixedFont());
            v->setGeometry(185 + k * 50, y, 45, row);
            values_.append(v);
        }
    }
    TabPro1->addTab(registry, QStringLiteral("Anagrafica"));

    // "Scadenze"
    auto* due = new QWidget;
    Option1 = new QRadioButton(QStringLiteral("Tutte"), due);
    Option2 = new QRadioButton(QStringLiteral("Non pagate"), due);
    Option3 = new QRadioButton(QStringLiteral("Pagate"), due);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    Option1->setGeometry(10, 8, 100, 22);
    Option2->setGeometry(120, 8, 120, 22);
    Option3->setGeometry(250, 8, 100, 22);
    Option1->setChecked(true);
    auto* heading = new QLabel(cfg.deadlinesHeading, due);
    heading->setFont(fixedFont());
    heading->setGeometry(10, 38, 580, 18);
    List2 = new QListWidget(due);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setFont(fixedFont());
    List2->setGeometry(10, 58, 580, 250);
    totalCaption = new QLabel(QStringLiteral("Totale:"), due);
    totalCaption->setGeometry(330, 316, 60, 20);
    totalValue = new QLabel(due);
    totalValue->setObjectName(QStringLiteral("totalValue"));
    totalValue->setFont(fixedFont());
    totalValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalValue->setGeometry(400, 316, 190, 20);
    totalCaption->hide();
    totalValue->hide();
    TabPro1->addTab(due, QStringLiteral("Scadenze"));

    // "Documenti": stays empty until the documents archive has its windows.
    auto* docs = new QWidget;
    auto* docsHeading = new QLabel(cfg.documentsHeading, docs);
    docsHeading->setFont(fixedFont());
    docsHeading->setGeometry(10, 8, 580, 20);
    List1 = new QListWidget(docs);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fixedFont());
    List1->setGeometry(10, 30, 580, 300);
    TabPro1->addTab(docs, QStringLiteral("Documenti"));

    // "Note"
    RichTextBox1 = new QTextEdit;
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    // A click in the notes gives the focus back to the name: nothing typed
    // there is kept.
    RichTextBox1->viewport()->installEventFilter(this);
    TabPro1->addTab(RichTextBox1, QStringLiteral("Note"));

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

    text1->setText(G.PendingPartyName);
    G.PendingPartyName.clear();
    if (!text1->text().isEmpty()) LoadParty();
}

PartyCardWindow::~PartyCardWindow() { ClearStatusHint(); }

bool PartyCardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        // The list is opened by name: it answers into the field, empty after Esc.
        if (windows::isRegistered(cfg_.lookupWindow)) {
            LookUpInto(text1, cfg_.lookupWindow);
            LoadParty();
        }
        return true;
    }
    if (watched == text1 && event->type() == QEvent::FocusOut) LoadParty();
    if (watched == RichTextBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        text1->setFocus();
        return true;
    }
    return windows::Form::eventFilter(watched, event);
}

void PartyCardWindow::showRegistry(const AccountRecord& r) {
    const QStringList texts{r.accountName, r.nameLine2,  r.address, r.postCode, r.city,
                            r.province,    r.vatNumber,  r.fiscalCode, r.phone, r.fax,
                            r.mobilePhone, r.paymentTermName, QString::number(r.priceListNumber)};
    for (int i = 0; i < texts.size(); ++i) values_[i]->setText(texts[i]);
    if (cfg_.showDiscounts) {
        const int d[3] = {r.discount1, r.discount2, r.discount3};
        for (int k = 0; k < 3; ++k) values_[texts.size() + k]->setText(parties::DiscountText(d[k]));
    }
    rtf::SetNotes(RichTextBox1, r.notes.toUtf8());
}

bool PartyCardWindow::LoadParty() {
    ClearStatusHint();
    if (text1->text().isEmpty()) return true;
    List2->clear();
    totalValue->clear();
    AccountRecord r;
    QString code;
    if (!parties::ReadCardParty(cfg_, text1->text(), r, code)) {
        // The registry, notes and documents keep the party shown before.
        QApplication::beep();
        text1->setFocus();
        return false;
    }
    showRegistry(r);
    Option1->setChecked(true);
    ShowDeadlines(parties::DeadlineView::All);
    List1->clear();
    text1->setText(r.accountName);
    return true;
}

void PartyCardWindow::ShowDeadlines(parties::DeadlineView view) {
    List2->clear();
    totalValue->clear();
    const bool withTotal = view == parties::DeadlineView::Open;
    totalCaption->setVisible(withTotal);
    totalValue->setVisible(withTotal);
    AccountRecord r;
    QString code;
    if (!parties::ReadCardParty(cfg_, text1->text(), r, code)) {
        QApplication::beep();
        text1->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto deadlines = parties::ReadCardDeadlines(cfg_, code);
    QApplication::restoreOverrideCursor();
    List2->addItems(parties::DeadlineLines(cfg_, deadlines, view));
    double total = 0;
    for (const auto& d : deadlines)
        if (parties::PassesView(d, view)) total += d.amount;
    totalValue->setText(FormatNumber(total, QStringLiteral("###,###,##0.00")));
}
