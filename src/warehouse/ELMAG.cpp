// The list of every article with its stock, availability and the price of
// one chosen price list; a click on a row copies its code.

#include "warehouse/ELMAG.h"

#include "shared/FixedNameFiles.h"
#include "shared/ListViews.h"
#include "shared/State.h"
#include "warehouse/ArticleList.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

ELMAG::ELMAG(QWidget* parent)
    : windows::Form({.name = "ELMAG", .title = QStringLiteral("Articoli magazzino"), .twipsSize = {11520, 6840},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true},
                    parent) {
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Ordine per codice"), {240, 180, 2400, 300});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Ordine per descrizione"), {2760, 180, 2760, 300});
    Label1 = add<QLabel>("Label1", QStringLiteral("Listino:"), {5760, 210, 840, 300});
    Combo1 = add<QComboBox>("Combo1", {6600, 150, 1080, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("&Aggiorna"), {9840, 120, 1440, 420});
    ListView1 = add<lists::GridView>("ListView1", {240, 720, 11040, 5880});
    ListView1->setHeadings({QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Esistenza"),
                            QStringLiteral("Disponibilità"), QStringLiteral("Listino"), QStringLiteral("Categoria"),
                            QStringLiteral("Campo libero 1"), QStringLiteral("Campo libero 2")},
                           {1500, 3000, 1300, 1300, 1300, 1200, 1500, 1500});
    for (int c = 2; c <= 4; ++c) ListView1->listModel()->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->horizontalHeader()->setSectionsClickable(true);

    // A fixed list of the fifty price lists: no other number can be chosen.
    for (int n = 1; n <= 50; ++n) Combo1->addItem(QString::number(n));
    Combo1->setCurrentIndex(0);
    Option2->setChecked(true);
    // The settings of the last closing; a missing or unreadable file keeps these.
    QFile f(warehouse::ArticleListSettingsPath());
    if (f.open(QIODevice::ReadOnly)) {
        const warehouse::ArticleListSettings s = warehouse::ParseArticleListSettings(f.read(4096));
        (s.byCode ? Option1 : Option2)->setChecked(true);
        Combo1->setCurrentIndex(s.priceList - 1);
    }

    connect(command1, &QPushButton::clicked, this, &ELMAG::FillArticleList);
    connect(ListView1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        if (QClipboard* cb = QGuiApplication::clipboard()) {
            cb->clear();
            cb->setText(ListView1->text(index.row(), 0));
        }
    });
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, &ELMAG::sortBy);
    FillArticleList();
}

void ELMAG::FillArticleList() {
    ListView1->clear();
    rows_ = warehouse::ArticleListRows(Option1->isChecked(), Combo1->currentIndex() + 1, G.param.rb.priceDecimals);
    // Once a heading was clicked the list stays sorted by it.
    if (sortColumn_ >= 0) warehouse::SortArticleRows(rows_, sortColumn_);
    ListView1->setSource(std::make_unique<lists::VectorSource>(rows_));
}

void ELMAG::sortBy(int column) {
    sortColumn_ = column;
    warehouse::SortArticleRows(rows_, column);
    ListView1->setSource(std::make_unique<lists::VectorSource>(rows_));
}

void ELMAG::closeEvent(QCloseEvent* e) {
    // Failures are ignored: the window closes all the same.
    ReplaceFixedNameFile(warehouse::ArticleListSettingsPath(),
                         warehouse::ArticleListSettingsText(Option1->isChecked(), Combo1->currentText()));
    windows::Form::closeEvent(e);
}

TAVRO_REGISTER_WINDOW(ELMAG)
