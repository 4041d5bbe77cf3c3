// The number format of the selected cells.

#include "shared/fogliod2.h"

#include "shared/Foglio.h"
#include "shared/WindowRegistry.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

fogliod2::fogliod2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fogliod2"));
    setWindowTitle(QStringLiteral("Formato numero"));
    setFixedSize(300, 276);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(12, 12, 276, 160);
    Label1 = new QLabel(QStringLiteral("Formato "), this);
    Label1->setGeometry(12, 180, 276, 18);
    text1 = new sheet::SheetTextBox(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setGeometry(12, 198, 276, 24);
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(96, 236, 92, 28);
    command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(196, 236, 92, 28);
    connect(command1, &QPushButton::clicked, this, &fogliod2::accept);
    connect(Command2, &QPushButton::clicked, this, &fogliod2::reject);
    // Choosing a ready format copies it into the box, where it may be changed.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = List1->selectedItems();
        if (!chosen.isEmpty()) text1->setText(chosen.first()->text());
    });

    sheet::CentreOnScreen(this);
    windows::applyWindowBackground(this);
    List1->addItems({QStringLiteral("general"), QStringLiteral("#"), QStringLiteral("0,0"), QStringLiteral("0,00"),
                     QStringLiteral("0,000"), QStringLiteral("#.###"), QStringLiteral("#.##0,0"),
                     QStringLiteral("#.##0,00")});
    if (Foglio* f = SpreadsheetWindow()) text1->setText(f->F1Book1->numberFormat());
}

void fogliod2::accept() {
    if (Foglio* f = SpreadsheetWindow()) f->F1Book1->setNumberFormat(text1->text());
    QDialog::accept();
}
