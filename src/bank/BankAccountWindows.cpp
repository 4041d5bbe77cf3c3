#include "bank/BankAccountWindows.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"
#include "shared/Window.h"
#include "shared/WindowRegistry.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace bank {

namespace {

// Digits only: any other key that types a character is refused with a beep.
class DigitsOnly : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            if (!t.isEmpty() && t[0].isPrint() && !(t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9'))) {
                Beep();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

QLineEdit* field(QWidget* page, const char* name, int maxLength, const windows::TwipsRect& rect) {
    auto* f = windows::Make<QLineEdit>(page, name, rect);
    f->setMaxLength(maxLength);
    f->setFont(FixedPitchFont());
    UsePlainLineEntry(f);
    return f;
}

void label(QWidget* page, const char* name, const QString& caption, int left, int top, int width = 2400) {
    windows::Make<QLabel>(page, name, caption, windows::TwipsRect{left, top, width, 240});
}

}  // namespace

QFont FixedPitchFont() { return QFont(QStringLiteral("Courier New"), 10); }

QWidget* AddTabPage(QTabWidget* tabs, const QString& title) {
    auto* w = new QWidget(tabs);
    tabs->addTab(w, title);
    return w;
}

void StyleTabs(QTabWidget* tabs) {
    const int style = int(G.param.rb.windowBackgroundStyle);
    if (style <= 0) return;
    static const QColor colours[] = {QColor(215, 240, 247), QColor(189, 211, 255), QColor(224, 224, 224)};
    windows::applyWindowBackground(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, colours[std::min(style, 3) - 1]);
        page->setPalette(pal);
        page->setAutoFillBackground(true);
    }
}

void BankAccountFields::build(QWidget* window, int top) {
    TabPro1 = windows::Make<QTabWidget>(window, "TabPro1", windows::TwipsRect{120, top, 5400, 4800});
    QWidget* data = AddTabPage(TabPro1, QStringLiteral("Dati"));
    QWidget* notes = AddTabPage(TabPro1, QStringLiteral("Note"));

    label(data, "Label1", QStringLiteral("Descrizione"), 120, 120);
    text1 = field(data, "text1", 30, {120, 360, 5040, 315});
    label(data, "Label2", QStringLiteral("Indirizzo"), 120, 780);
    text2 = field(data, "text2", 30, {120, 1020, 5040, 315});
    label(data, "Label3", QStringLiteral("Città"), 120, 1440);
    text3 = field(data, "text3", 30, {120, 1680, 5040, 315});
    label(data, "Label4", QStringLiteral("Numero conto corrente"), 120, 2100);
    text4 = field(data, "text4", 30, {120, 2340, 5040, 315});
    label(data, "Label5", QStringLiteral("Abi"), 120, 2760, 1200);
    text5 = field(data, "text5", 5, {120, 3000, 1200, 315});
    label(data, "Label6", QStringLiteral("Cab"), 1560, 2760, 1200);
    text6 = field(data, "text6", 5, {1560, 3000, 1200, 315});
    label(data, "Label7", QStringLiteral("Telefono"), 120, 3420);
    text7 = field(data, "text7", 15, {120, 3660, 2400, 315});
    text9 = field(data, "text9", 15, {120, 4020, 2400, 315});
    label(data, "Label8", QStringLiteral("Fax"), 2760, 3420);
    text8 = field(data, "text8", 13, {2760, 3660, 2400, 315});
    for (QLineEdit* f : {text5, text6}) f->installEventFilter(new DigitsOnly(f));

    RichTextBox1 = windows::Make<QTextEdit>(notes, "RichTextBox1", windows::TwipsRect{120, 120, 5040, 4080});
    RichTextBox1->setAcceptRichText(false);
    StyleTabs(TabPro1);
}

void BankAccountFields::read(BankAccountRecord& r) const {
    r.bankAccountName = text1->text();
    r.address = text2->text();
    r.city = text3->text();
    r.accountNumber = text4->text();
    r.abiCode = text5->text();
    r.cabCode = text6->text();
    r.phone = text7->text();
    r.phone2 = text9->text();
    r.fax = text8->text();
    r.notes = RichTextBox1->toPlainText();
}

void BankAccountFields::show(const BankAccountRecord& r) {
    text1->setText(r.bankAccountName);
    text2->setText(r.address);
    text3->setText(r.city);
    text4->setText(r.accountNumber);
    text5->setText(r.abiCode);
    text6->setText(r.cabCode);
    text7->setText(r.phone);
    text9->setText(r.phone2);
    text8->setText(r.fax);
    RichTextBox1->setPlainText(r.notes);
}

void BankAccountFields::clear() {
    show(BankAccountRecord{});
    TabPro1->setCurrentIndex(0);
    text1->setFocus();
}

void FillAccountCombo(QComboBox* combo, const std::vector<AccountName>& accounts) {
    combo->clear();
    for (const AccountName& a : accounts) combo->addItem(a.name, a.code);
    combo->setCurrentIndex(-1);
}

QString ChosenAccountKey(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

void MakeCompletingCombo(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFont(FixedPitchFont());
    combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

bool CompleteDateField(DateField* field) {
    if (field->isEmptyDate()) field->setDateText(G.TodayText);
    QString date = field->dateText();
    return IsValidDate(date);
}

bool CommitAmountField(const AmountField* field, double& value) {
    if (field->value(value)) return true;
    TellEntryError(QStringLiteral("Importo non valido"));
    return false;
}

void TellEntryError(const QString& text) {
    Beep();
    ShowMessage(text, MsgExclamation, QStringLiteral("Errore"));
}

}  // namespace bank
