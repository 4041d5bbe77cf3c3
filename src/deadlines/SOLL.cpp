// SOLL: prints payment reminder letters, to one customer or to every customer
// with open deadlines due up to a date, under a text the window keeps from
// one use to the next ("Stampa lettera di sollecito pagamenti").
#include "deadlines/SOLL.h"

#include "deadlines/ManualDeadline.h"

#include "accounts/Accounts.h"
#include "accounts/NameCompletionField.h"

#include "shared/ANTEP.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

SOLL::SOLL(QWidget* parent)
    : windows::Form({.name = "SOLL", .title = QStringLiteral("Stampa lettera di sollecito pagamenti"),
                     .twipsSize = {7920, 6840}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Singolo cliente:"), {240, 240, 1800, 315});
    text1 = add<QLineEdit>("text1", {2100, 240, 4320, 315});
    text1->setMaxLength(30);
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Generale"), {240, 630, 1800, 315});
    Option1->setChecked(true);
    Label1 = add<QLabel>("Label1", QStringLiteral("Scadenze fino al:"), {240, 1080, 1800, 255});
    text2 = add<DateField>("text2", {2100, 1020, 1320, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Data lettera:"), {3720, 1080, 1260, 255});
    text3 = add<DateField>("text3", {5100, 1020, 1320, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("Salto righe iniziali:"), {240, 1500, 1800, 255});
    text4 = add<QLineEdit>("text4", {2100, 1440, 600, 315});
    // Only a whole count of lines can be typed, so nothing unreadable is stored.
    text4->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), text4));
    text4->setAlignment(Qt::AlignRight);
    Label4 = add<QLabel>("Label4", QStringLiteral("Testo:"), {240, 1920, 1800, 255});
    for (int i = 0; i < deadlines::kReminderTextLines; ++i) {
        QLineEdit* t = add<QLineEdit>("Testo", {240, 2190 + i * 315, 7440, 315});
        t->setProperty("Index", i + 1);
        t->setFont(QFont(QStringLiteral("Courier New"), 9));
        Testo[size_t(i)] = t;
    }
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 6120, 2400, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {4440, 6060, 1440, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {6000, 6060, 1440, 405});
    windows::UseKeypadComma(this);
    // Near the top of the main window's area, to leave the letter text room.
    move(x(), twips(10));

    text2->setDateText(G.TodayText);
    text3->setDateText(G.TodayText);
    // The text and count as last read from the parameters.
    text4->setText(QString::number(G.param.rb.reminderTopLines));
    for (int i = 0; i < deadlines::kReminderTextLines; ++i) {
        const QString& stored = G.param.rb.reminderLetterText[size_t(i + 1)];
        if (!stored.isEmpty()) Testo[size_t(i)]->setText(stored);
    }

    // Customers' names complete while typed, F5 lists them, the hint shows.
    new NameCompletionField(text1, accounts::KindFilter{QString::fromLatin1(accounts::kCustomerKind)},
                            QStringLiteral("ricerca2"));

    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    // The name: empty, or exactly a customer's; else a beep and no message.
    checks_->add(text1, [this] {
        if (!Option1->isChecked() || text1->text().isEmpty()) return true;
        QString code;
        if (deadlines::FindParty(deadlines::Side::Customers, text1->text(), code)) return true;
        Beep();
        return false;
    });
    checks_->add(text2, [this] {
        QString date = text2->dateText();
        if (date == QLatin1String("__/__/____")) {
            date = G.TodayText;
            text2->setDateText(date);
        }
        return IsValidDate(date);
    });
    // The letter date may be left empty.
    checks_->add(text3, [this] {
        QString date = text3->dateText();
        return Val(date) == 0 || IsValidDate(date);
    });

    connect(Option1, &QRadioButton::toggled, text1, &QWidget::setEnabled);
    connect(command1, &QPushButton::clicked, this, [this] { PrintReminderLetters(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

deadlines::ReminderSettings SOLL::settings() const {
    deadlines::ReminderSettings s;
    for (int i = 0; i < deadlines::kReminderTextLines; ++i) s.text[size_t(i)] = Testo[size_t(i)]->text();
    s.topLines = Val(text4->text());
    s.letterDate = text3->dateText();
    return s;
}

void SOLL::printLetter(const QStringList& lines, bool preview) {
    // The document breaks a long letter where the paper ends; the letter
    // makes no page break of its own.
    print::ReportPrinter printer(preview);
    printer.begin();
    printer.document().setDocName(windowTitle());
    for (const QString& l : lines) printer.document().printLine(l);
    printer.finish();
}

void SOLL::PrintReminderLetters() {
    if (Option1->isChecked() && text1->text().isEmpty()) {
        Beep();
        return;
    }
    const deadlines::ReminderSettings s = settings();
    // The checks made when the fields were left, made again; the letter's
    // text is kept after every "OK" that got this far, letter or not.
    if (!checks_->runAll()) {
        deadlines::StoreReminderText(s);
        return;
    }
    const QString limitKey = DateToKey(text2->dateText());
    const bool preview = Check1->isChecked();
    if (Option1->isChecked()) {
        deadlines::ReminderLetter letter;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool found = deadlines::ReminderLetterFor(text1->text(), limitKey, s, letter);
        QApplication::restoreOverrideCursor();
        if (!found) {
            // The customer went meanwhile: no letter, nor another's address;
            // the letter's text is kept all the same.
            deadlines::StoreReminderText(s);
            Beep();
            PutCursorBack(text1);
            return;
        }
        printLetter(letter.lines, preview);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QList<deadlines::ReminderLetter> letters = deadlines::ReminderLettersForAll(limitKey, s);
        QApplication::restoreOverrideCursor();
        // With the preview, each letter is shown before the next one is made.
        for (const deadlines::ReminderLetter& l : letters) printLetter(l.lines, preview);
    }
    deadlines::StoreReminderText(s);
}

TAVRO_REGISTER_WINDOW(SOLL)
