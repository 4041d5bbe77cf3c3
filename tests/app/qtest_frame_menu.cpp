// The menu bar and the dispatch of its keys, the tool bar and the status
// line: every key in its place with its caption, each window opened modal or
// modeless, the refusal of the guarded keys while another window is open, the
// load error, and the items that wait for their windows.

#include "company/CompanyStatus.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/Twips.h"
#include "tests/support/Adapter.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <new>
#include <stdexcept>

using testsupport::FrameAdapter;
using testsupport::TestData;
using windows::Modality;

namespace {

// The menu bar as the program must build it: each menu ("key|caption"),
// then its items: "  key|caption|window|shown|guard", "  -" for a separator,
// "  >caption|submenu" for the item that opens a submenu.
const char* const kMenuTable =
        "ma|Azienda\n"
        "  a1|&Scelta azienda|SCELTA|modal|short text\n"
        "  -\n"
        "  a2|&Nuova azienda|APRIAZ|modal|short text\n"
        "  -\n"
        "  a3|&Dati aziendali|REGDATI|modeless|\n"
        "mb|Registrazioni\n"
        "  b1|Fattura &vendita|mcfv|modeless|\n"
        "  b2|Fatt&ura vendita senza indicazione conto|mcfvw|modeless|\n"
        "  b3|Fattura &acquisto|MCFA|modeless|\n"
        "  b4|Fa&ttura acquisto senza indicazione conto|MCFAW|modeless|\n"
        "  b5|&Corrispettivo|mcco|modeless|\n"
        "  b6|Nota c&redito cliente|mccv|modeless|\n"
        "  b7|Nota cr&edito fornitore|MCCA|modeless|\n"
        "  b8|&Importi fuori iva|mcyy|modeless|\n"
        "  b8a|Vi&sualizzazione registrazioni|VISREG|modeless|\n"
        "  b9|R&evisione e annullamento|ANN|modal|long text\n"
        "mc|Contabilità\n"
        "  c1|&Scheda contabile|STASCHE|modeless|\n"
        "  c2|&Riepilogo costi e ricavi|RIEP1|modeless|\n"
        "  c3|R&iepilogo generale|riep2|modeless|\n"
        "  c3a|&Progressivi contabili|PROGRES|modeless|\n"
        "  >Beni a&mmortizzabili|mcs1\n"
        "mcs1|\n"
        "  sc1|&Registrazione|REGBENE|modeless|\n"
        "  sc2|&Variazione|VARBENE|modeless|\n"
        "  sc3|V&isualizzazione|VISBENE|modeless|\n"
        "  sc4|&Annullamento|ANNBENE|modal|long text\n"
        "  sc5|&Stampa schede|STABENE|modeless|\n"
        "  sc6|A&mmortamento|AMMBENE|modeless|\n"
        "  sc7|Annullament&o ammortamento|ANNAMM|modeless|\n"
        "  sc8|&Riepilogo|RIEPBENE|modeless|\n"
        "  sc9|&Elenco|ELENBENE|modeless|\n"
        "  sc10|&Piano amm. manuale|PIANOBENE|modeless|\n"
        "  sc11|&Dismissione|DIMISBENE|modeless|\n"
        "md|Piano conti\n"
        "  d1|&Registrazione|RPC|modeless|\n"
        "  d2|&Variazione|VARPC|modeless|\n"
        "  d3|V&isualizzazione|vispc|modeless|\n"
        "  d4|&Annullamento|anpc|modal|long text\n"
        "  d5|&Stampa|STPC|modeless|\n"
        "  d6|S&truttura piano dei conti|LISTAPC|modeless|\n"
        "me|Iva\n"
        "  e1|&Registrazione tabella|rtiva|modal|long text\n"
        "  e2|&Visualizzazione tabella|vistiva|modeless|\n"
        "  e3|R&egistro iva vendite|STRIV|modeless|\n"
        "  e4|Re&gistro iva acquisti|STRIA|modeless|\n"
        "  e5|Registr&o iva corrispettivi|STRIC|modeless|\n"
        "  e6|&Liquidazione|LIQIVA|modeless|\n"
        "  e7|L&iquidazione annuale|LIQIVA1|modal|\n"
        "  e8|&Situazione iva|VIVA|modeless|\n"
        "  e9|Rie&pilogo corrispettivi|RIEPCORR|modeless|\n"
        "  e10|Registra&z. credito anno prec.|REGCRED|modeless|\n"
        "  e13|&Variazione numero protocollo|VARPROT|modeless|\n"
        "  e14|Variazione sal&do liquidazione|varsi|modal|long text\n"
        "  e12|Comunicazione Operazioni IVA Spesometro|ELENCO|modeless|\n"
        "mf|Scadenzari\n"
        "  f1|&Registrazione|REGSCA|modeless|\n"
        "  f2|&Variazione|VARSCA|modeless|\n"
        "  f3|V&isualizzazione|VISSCA|modeless|\n"
        "  f4|&Stampa|STSCAD|modeless|\n"
        "  f5|R&egistrazione pagamento|REGPF|modeless|\n"
        "mg|Clienti\n"
        "  g1|&Visualizzazione|VISCLI|modeless|\n"
        "  g2|&Registrazione|RCLIENTE|modeless|\n"
        "  g3|V&ariazione|VARCLI|modeless|\n"
        "  g4|&Stampa parametrica|sps|modeless|\n"
        "  g5|&Lettere sollecito pagamenti|SOLL|modeless|\n"
        "mh|Fornitori\n"
        "  h1|&Visualizzazione|visforn|modeless|\n"
        "  h2|&Registrazione|regforn|modeless|\n"
        "  h3|V&ariazione|varforn|modeless|\n"
        "  h4|&Stampa parametrica|spsforn|modeless|\n"
        "mi|Cassa e c/c\n"
        "  o1|&Registrazione movimenti|REGMOVCC|modeless|\n"
        "  o1a|Re&gistrazione giroconto  c/c e cassa contante|REGMVCC2|modeless|\n"
        "  o2|&Visualizzazione movimenti|VISMOVCC|modeless|\n"
        "  o3|&Stampa movimenti|STAMOVCC|modeless|\n"
        "  o4|R&egistrazione conto corrente|REGCC|modeless|\n"
        "  o5|V&isualizzazione conto corrente|VISCC|modeless|\n"
        "  o6|Var&iazione conto corrente|VARCC|modeless|\n"
        "  o7|&Annullamento conto corrente|ANNCC|modal|\n"
        "  o8|Si&tuazione c/c e cassa contante|SITCC|modeless|\n"
        "  o9|Vis&ualizzazione movimenti cassa|VISMOVCA|modeless|\n"
        "  o10|Sta&mpa movimenti cassa|STAMOVCA|modeless|\n"
        "  o11|A&nnullamento movimenti|ANNMOVCA|modal|\n"
        "ml|Magazzino\n"
        "  p1|&Visualizzazione|VISMAG|modeless|\n"
        "  p2|&Registrazione|REGMAG|modeless|\n"
        "  p3|V&ariazione|VARMAG|modeless|\n"
        "  p4|A&nnullamento|ANNMAG|modal|long text\n"
        "  p5|Ele&nco articoli|ELMAG|modeless|\n"
        "  p6|R&egistrazione movimenti|REGMOVM|modeless|\n"
        "  p7|Registra&zione veloce scarico|REGVEL|modeless|\n"
        "  p8|V&isualizz. movimenti|VISMOVM|modeless|\n"
        "  p9|&Stampa movimenti|STAMOVM|modeless|\n"
        "  p10|Ann&ullamento movimenti|ANNMOVM|modal|long text\n"
        "  p11|Re&gistraz. esistenza iniziale|REGES|modeless|\n"
        "  p12|Registraz. scor&ta minima|REGSM|modeless|\n"
        "  p13|Variaz. pre&zzo acquisto|VARPA|modeless|\n"
        "  p14|S&tampa parametrica|STAPARM|modeless|\n"
        "  p15|Stampa &fuori scorta|STASCOR|modeless|\n"
        "  p16|Stampa situazione maga&zzino|SITMAG|modeless|\n"
        "  p17|Sta&mpa inventario|STAINV|modeless|\n"
        "  p18|Ri&costruzione magazzino|RICMAG|modal|long text\n"
        "  -\n"
        "  >&Gestione listini|mls2\n"
        "  >Statistic&he|mls3\n"
        "mls2|\n"
        "  sl1a|&Variazione prezzo|VARLIST|modeless|\n"
        "  sl2a|&Stampa listino|STALIST|modeless|\n"
        "  sl3a|&Aggiorna listino|AGGLIST|modeless|\n"
        "  sl4a|S&tampa listino calcolato|CALCLIST|modeless|\n"
        "  sl5a|&Copia listino|COPIALIS|modeless|\n"
        "mls3|\n"
        "  sl1b|&Venduto per articolo|STVXART|modeless|\n"
        "  sl2b|V&enduto per cliente|STVXclix|modeless|\n"
        "  sl6b|Vendu&to articoli per cliente|STAXCLI|modeless|\n"
        "  sl7b|Vendut&o per periodo|STAXper|modeless|\n"
        "  sl8b|&Acquistato per articolo|STAQXART|modeless|\n"
        "  sl9b|A&cquistato per fornitore|STAQXFOR|modeless|\n"
        "  sl10b|&Movimenti di magazzino nel foglio elettronico|STAMOVM2|modeless|\n"
        "mp|Documenti\n"
        "  q1|&Emissione|EMDOC|modeless|\n"
        "  q2|E&missione da doc. precedente|PREDOC|modeless|\n"
        "  q3|&Visualizzazione|VISDOC|modeless|\n"
        "  q4|&Revisione|REVDOC|modeless|\n"
        "  q5|R&istampa|RISTDOC|modeless|\n"
        "  q5a|El&enco|ELDOC|modeless|\n"
        "  q6|&Fattura riepilogativa|RIEP|modeless|\n"
        "  q7|&Annullamento|ANNDOC|modal|long text\n"
        "  q8|&Documenti sospesi|DOCSOSP|modeless|\n"
        "  q9|D&ocumento scarico interno/ric.fiscale|DOCDOC|modeless|\n"
        "  q10|Revisio&ne docum. scarico interno/ric. fiscale|REVDOCDOC|modeless|\n"
        "  q11|Rie&pilogo documenti scarico interno/ric. fiscale|RIEPDOC|modeless|\n"
        "  q12|Registra&zione offerta di vendita|REGOFF|modeless|\n"
        "mv|Varie\n"
        "  v1|&Agenda|AGENDA|modeless|\n"
        "  v2|Cambio pass&word|PASSW|modal|long text\n"
        "  v3|C&ondizioni pagamento|REGPAG|modeless|\n"
        "  v3a|&Etichette|ETIC|modeless|\n"
        "  v3b|&Foglio elettronico|Foglio|modeless|\n"
        "  v6|No&tes|NOTES|modeless|\n"
        "  v4|N&umerazione fogli|NUMERAZ|modeless|\n"
        "  v5|&Parametri|Parges|modeless|\n"
        "  v9|Rubri&ca|RUBRICA|modeless|\n"
        "  v12|R&icostruzione indici|VALL2|modal|long text\n"
        "  -\n"
        "  v12a|Registra&zione immagine|SCANN|modal|\n"
        "  v12b|Visualizzazione i&mmagine|SCANN1|modeless|\n"
        "  -\n"
        "  v13|Cop&ia archivi|copiapc|modal|long text\n"
        "  v14|Ca&ncellazione archivi|cancella|modal|long text\n"
        "  v15|&Duplica archivi|DUPLICA|modal|long text\n"
        "  -\n"
        "  v16|&Backup archivi|BACK1|modal|long text\n"
        "  v17|&Ripristino archivi|BACK2|modal|long text\n"
        "  -\n"
        "  >&Gestione fine/inizio anno|mvs1\n"
        "  >&Moduli|mvs2\n"
        "mvs1|\n"
        "  sv1|&Apertura archivi nuovo anno|APANNO|modal|long text\n"
        "  sv2|&Trasferimento scadenzario|TRAPA|modal|long text\n"
        "  sv3|T&rasferimento documenti|TRADOCS|modal|long text\n"
        "mvs2|\n"
        "  sva1|&Registrazione modulo (tipo1)|REGMOD|modeless|\n"
        "  sva2|R&egistrazione modulo (tipo 2)|REGVISUAL|modeless|\n"
        "  sva3|&Scelta modulo|SCELTAMO|modeless|\n"
        "  sva4|S&tampa tracciato (tipo 1)|TRACMOD|modeless|\n"
        "mz|?\n"
        "  z1|Guida - Informazioni su ...|ABOUT|modal|\n";

// One command row of kMenuTable: its key, the caption with its & letter, the window it opens,
// whether that window is expected modal, and the guard word ("short text", "long text" or empty)
// that picks which refusal text is expected while another window is open.
struct Item {
    QString key, caption, window;
    bool modal = false;
    QString guard;
};

// Keeps only indented command lines, in table order, skipping menu headers, separators and submenu
// lines. The split on '|' keeps empty parts, so a row ending in "|" yields an empty guard as its
// fifth field. For example "  b9|R&evisione e annullamento|ANN|modal|long text" gives modal true
// and guard "long text".
QList<Item> expectedCommands() {
    QList<Item> out;
    for (const QString& line : QString::fromUtf8(kMenuTable).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QStringLiteral("  ")) || line == QStringLiteral("  -") || line.startsWith(QStringLiteral("  >")))
            continue;
        const QStringList f = line.trimmed().split(QLatin1Char('|'));
        out << Item{f[0], f[1], f[2], f[3] == QLatin1String("modal"), f[4]};
    }
    return out;
}

// The bar as built, in the table's words.
QStringList describe(QMenu* menu, QStringList& out, QList<QMenu*>& submenus) {
    // Writes one menu's actions as table lines: a separator as "  -", a submenu item as "
    // >text|submenu name" (also queued in submenus), and a command as "  key|text". The returned
    // copy is unused, since callers read out directly.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) out << QStringLiteral("  -");
        else if (a->menu()) {
            out << QStringLiteral("  >") + a->text() + QLatin1Char('|') + a->menu()->objectName();
            submenus << a->menu();
        } else out << QStringLiteral("  ") + a->objectName() + QLatin1Char('|') + a->text();
    }
    return out;
}

// kLong and kShort are the two refusal texts; an Item's guard word chooses between them.
const QString kLong = QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta");
const QString kShort = QStringLiteral("Tutte le finestre devono essere chiuse");

// Every window of the table, and those the parameters choose, as stand-ins
// registered modeless: the dispatch decides how each is shown.
void registerAll(FrameAdapter& frame) {
    // Every table window plus LIQIVAXX, NOTES2 and PASS2, which are reached through parameters or
    // the lock button. All are registered modeless, so a window seen as modal proves the dispatch
    // chose to show it that way.
    QStringList names;
    for (const Item& i : expectedCommands()) names << i.window;
    names << QStringLiteral("LIQIVAXX") << QStringLiteral("NOTES2") << QStringLiteral("PASS2");
    for (const QString& n : names) frame.registerStandIn(n, Modality::Modeless);
}

struct Started {
    TestData data{true};
    FrameAdapter frame{data};
    Started() {
        // Registered before start so that the keys needing these windows are enabled from the
        // outset.
        registerAll(frame);
        frame.start();
        frame.forgetModalShown();  // the company choice at start
    }
};

}  // namespace

class TestFrameMenu : public QObject {
    Q_OBJECT
private slots:
    void menuBarHoldsEveryKeyWithItsCaption();
    void everyKeyOpensItsWindowAsTheTableSays();
    void guardedKeysWaitForTheOtherWindows();
    void hiddenWindowIsNotCounted();
    void sameKeyTwiceBringsTheWindowToTheFront();
    void parametersChooseTheWindow_data();
    void parametersChooseTheWindow();
    void loadErrorShowsItsNumber_data();
    void loadErrorShowsItsNumber();
    void unknownKey();
    void parametersUnderTheHourglass();
    void partySheetsOpenEmpty();
    void itemsWaitForTheirWindows();
    void toolBar_data();
    void toolBar();
    void toolBarLayout();
    void lockButton();
    void otherToolBarActions();
    void statusLine();
    void markedUpCompanyNameShowsAsWritten();
};

void TestFrameMenu::menuBarHoldsEveryKeyWithItsCaption() {
    TestData data(true);
    FrameAdapter frame(data);
    QVERIFY(frame.start());
    // Menu1 is the main window's menu bar.
    QMenuBar* bar = frame.main()->Menu1;
    QStringList built;
    QList<QMenu*> submenus;
    for (QAction* a : bar->actions()) {
        // Every bar entry must open a menu; its line is the menu's object name and caption, as in
        // the table's header lines.
        QVERIFY(a->menu());
        built << a->menu()->objectName() + QLatin1Char('|') + a->text();
        describe(a->menu(), built, submenus);
        // Submenus follow the menu that holds them, in the order of their items.
        while (!submenus.isEmpty()) {
            QList<QMenu*> inner;
            for (QMenu* s : submenus) {
                built << s->objectName() + QLatin1Char('|');
                describe(s, built, inner);
            }
            // The nested submenus found at this level become the next level, and the loop stops
            // when a level has none.
            submenus = inner;
        }
    }
    QStringList expected;
    for (const QString& line : QString::fromUtf8(kMenuTable).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A command line splits into at least three fields and is cut to key|caption. Headers such
        // as "mcs1|", separators (one field) and submenu lines (two fields) are kept as written,
        // so they must match describe's form exactly.
        const QStringList f = line.split(QLatin1Char('|'));
        expected << (line.startsWith(QStringLiteral("  ")) && f.size() > 2 ? f[0] + QLatin1Char('|') + f[1] : line);
    }
    QCOMPARE(built, expected);
    // 141 commands, 7 separators and 5 submenu items. filter() matches substrings, so these counts
    // hold only while no caption contains the searched text.
    QCOMPARE(expectedCommands().size(), 141);
    QCOMPARE(built.filter(QStringLiteral("  -")).size(), 7);
    QCOMPARE(built.filter(QRegularExpression(QStringLiteral("^  >"))).size(), 5);
    // The menus on the bar carry no letter.
    for (QAction* a : bar->actions()) QVERIFY2(!a->text().contains(QLatin1Char('&')), qPrintable(a->text()));
}

void TestFrameMenu::everyKeyOpensItsWindowAsTheTableSays() {
    Started s;
    FrameAdapter& frame = s.frame;
    bool yearArchivesClosed = false;
    // Records whether pc, pr and ct were all closed while the company choice window was shown,
    // then closes it so the loop can go on.
    frame.onModal(QStringLiteral("SCELTA"), [&](QWidget* w) {
        yearArchivesClosed = G.pc.handle == 0 && G.pr.handle == 0 && G.ct.handle == 0;
        w->close();
    });
    int modal = 0;
    // Each key in table order: a modal row must be the last window shown and must not stay
    // visible, while a modeless row must be the only open window, inside a sub-window of
    // MDIClient, and is then unloaded. With nothing else open, no guard can refuse.
    for (const Item& i : expectedCommands()) {
        QVERIFY2(frame.trigger(i.key), qPrintable(i.key));
        if (i.modal) {
            ++modal;
            QCOMPARE(frame.modalShown().last(), i.window);
            QVERIFY2(!windows::find(i.window) || !windows::find(i.window)->isVisible(), qPrintable(i.key));
        } else {
            QVERIFY2(frame.openWindows() == QStringList{i.window}, qPrintable(i.key + QLatin1Char(' ') + frame.openWindows().join(QLatin1Char(','))));
            QVERIFY(windows::find(i.window)->parentWidget() != nullptr);
            QCOMPARE(qobject_cast<QMdiSubWindow*>(windows::find(i.window)->parentWidget())->mdiArea(), frame.main()->MDIClient);
            windows::unload(i.window);
        }
        QCOMPARE(frame.openWindows(), QStringList());
    }
    // 26 rows of the table are marked modal.
    QCOMPARE(modal, 26);
    QVERIFY(yearArchivesClosed);
    QVERIFY(frame.unexpectedMessages().isEmpty());
    QVERIFY(s.data.responder.messages().empty());
}

void TestFrameMenu::guardedKeysWaitForTheOtherWindows() {
    Started s;
    FrameAdapter& frame = s.frame;
    // mcfv is left open, so every guarded key then meets another visible window.
    QVERIFY(frame.trigger(QStringLiteral("b1")));
    QCOMPARE(frame.openWindows(), QStringList{QStringLiteral("mcfv")});
    int guarded = 0;
    for (const Item& i : expectedCommands()) {
        if (i.guard.isEmpty()) continue;
        ++guarded;
        // Cleared on each pass, so messages()[0] is this key's refusal; the 1 queued answers it.
        s.data.responder.clear();
        s.data.responder.answer(1);
        const int beeps = s.data.platform.beeps;
        QVERIFY(frame.trigger(i.key));
        QCOMPARE(s.data.responder.messages().size(), std::size_t(1));
        const auto& m = s.data.responder.messages()[0];
        QCOMPARE(m.text, i.guard == QLatin1String("short text") ? kShort : kLong);
        QCOMPARE(m.buttons, 48);
        QCOMPARE(m.title, QString());
        QCOMPARE(s.data.platform.beeps - beeps, 2);  // the refusal's and the message window's
        // A refused key opens nothing modal.
        QVERIFY2(frame.modalShown().isEmpty(), qPrintable(i.key));
    }
    // 21 rows carry a guard.
    QCOMPARE(guarded, 21);
    // The refused keys leave the pc, pr and ct archives open, unlike a1 in the previous test,
    // where SCELTA was shown with them closed.
    QVERIFY(G.pc.handle != 0 && G.pr.handle != 0 && G.ct.handle != 0);
    // Keys without the guard open as usual.
    s.data.responder.clear();
    QVERIFY(frame.trigger(QStringLiteral("b3")));
    // e7 is modal but has no guard, so it opens although mcfv is open, and no message appears.
    QVERIFY(frame.trigger(QStringLiteral("e7")));
    QCOMPARE(frame.modalShown(), QStringList{QStringLiteral("LIQIVA1")});
    QCOMPARE(frame.openWindows(), (QStringList{QStringLiteral("MCFA"), QStringLiteral("mcfv")}));
    QVERIFY(s.data.responder.messages().empty());
}

void TestFrameMenu::hiddenWindowIsNotCounted() {
    Started s;
    QVERIFY(s.frame.trigger(QStringLiteral("b1")));
    // Hidden but still loaded: openWindows counts only visible windows, so the guarded v16 goes
    // through without a refusal.
    windows::find(QStringLiteral("mcfv"))->hide();
    QCOMPARE(s.frame.openWindows(), QStringList());
    QVERIFY(windows::find(QStringLiteral("mcfv")));  // still loaded
    QVERIFY(s.frame.trigger(QStringLiteral("v16")));
    QCOMPARE(s.frame.modalShown(), QStringList{QStringLiteral("BACK1")});
    QVERIFY(s.data.responder.messages().empty());
    // Shown again by its key, the same window comes back.
    QWidget* before = windows::find(QStringLiteral("mcfv"));
    QVERIFY(s.frame.trigger(QStringLiteral("b1")));
    // Triggering b1 again shows the same widget instead of building a second one.
    QCOMPARE(windows::find(QStringLiteral("mcfv")), before);
    QCOMPARE(s.frame.openWindows(), QStringList{QStringLiteral("mcfv")});
}

void TestFrameMenu::sameKeyTwiceBringsTheWindowToTheFront() {
    Started s;
    QVERIFY(s.frame.trigger(QStringLiteral("b1")));
    QWidget* first = windows::find(QStringLiteral("mcfv"));
    QVERIFY(s.frame.trigger(QStringLiteral("b3")));
    QMdiArea* area = s.frame.main()->MDIClient;
    QCOMPARE(area->activeSubWindow()->widget(), windows::find(QStringLiteral("MCFA")));
    // The second b1 reuses the first mcfv and makes it active again, so the sub-window count stays
    // 2.
    QVERIFY(s.frame.trigger(QStringLiteral("b1")));
    QCOMPARE(windows::find(QStringLiteral("mcfv")), first);
    QCOMPARE(area->subWindowList().size(), 2);
    QCOMPARE(area->activeSubWindow()->widget(), first);
    // Closed, it is unloaded; the next key makes a new one.
    QPointer<QWidget> gone(first);
    first->close();
    QTRY_VERIFY(gone.isNull());
    QTRY_COMPARE(area->subWindowList().size(), 1);
    QVERIFY(s.frame.trigger(QStringLiteral("b1")));
    QVERIFY(windows::find(QStringLiteral("mcfv")));
    QCOMPARE(area->subWindowList().size(), 2);
}

void TestFrameMenu::parametersChooseTheWindow_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("window");  // empty: nothing opens
    // e6 opens LIQIVAXX only at exactly 1; 0, 2 and 0.5 all fall back to LIQIVA.
    QTest::newRow("e6 0") << "e6" << 0.0 << "LIQIVA";
    QTest::newRow("e6 1") << "e6" << 1.0 << "LIQIVAXX";
    QTest::newRow("e6 2") << "e6" << 2.0 << "LIQIVA";
    QTest::newRow("e6 0.5") << "e6" << 0.5 << "LIQIVA";
    // v6 and button 6 share one choice: 0 and 1 give NOTES, 2 gives NOTES2, and 3 opens nothing
    // and shows no message.
    QTest::newRow("v6 0") << "v6" << 0.0 << "NOTES";
    QTest::newRow("v6 1") << "v6" << 1.0 << "NOTES";
    QTest::newRow("v6 2") << "v6" << 2.0 << "NOTES2";
    QTest::newRow("v6 3") << "v6" << 3.0 << "";
    QTest::newRow("button 6, 1") << "button6" << 1.0 << "NOTES";
    QTest::newRow("button 6, 2") << "button6" << 2.0 << "NOTES2";
    QTest::newRow("button 6, 3") << "button6" << 3.0 << "";
}

void TestFrameMenu::parametersChooseTheWindow() {
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, window);
    Started s;
    // e6 rows set the settlement parameter; v6 and button6 rows set notesKind.
    if (key == QLatin1String("e6")) G.param.rb.alternativeSettlementWindow = value;
    else G.param.rb.notesKind = value;
    if (key == QLatin1String("button6")) QVERIFY(s.frame.clickButton(6));
    else QVERIFY(s.frame.trigger(key));
    QCOMPARE(s.frame.openWindows(), window.isEmpty() ? QStringList() : QStringList{window});
    QVERIFY(s.data.responder.messages().empty());
}

void TestFrameMenu::loadErrorShowsItsNumber_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("number");
    // Each kind of failure maps to the number expected in the message: a thrown bad_alloc, a
    // LoadError carrying its own number, a null result, and any other exception.
    QTest::newRow("out of memory") << 0 << 7;
    QTest::newRow("window's own number") << 1 << 440;
    QTest::newRow("no window made") << 2 << 91;
    QTest::newRow("other failure") << 3 << 5;
}

void TestFrameMenu::loadErrorShowsItsNumber() {
    QFETCH(int, failure);
    QFETCH(int, number);
    Started s;
    // MCFA is opened first to show that a failed load leaves windows already open alone.
    QVERIFY(s.frame.trigger(QStringLiteral("b3")));
    s.frame.registerWindow(
        QStringLiteral("mcfv"),
        [failure]() -> QWidget* {
            // The factory sets the wait cursor before failing; the dispatch must pop it on every
            // failure path, as the overrideCursor check below requires.
            QApplication::setOverrideCursor(Qt::WaitCursor);  // a load that set the hourglass
            switch (failure) {
            case 0: throw std::bad_alloc();
            case 1: throw windows::LoadError(440);
            case 2: return nullptr;
            default: throw std::runtime_error("guasto");
            }
        },
        Modality::Modeless);
    s.data.responder.answer(1);
    QVERIFY(s.frame.trigger(QStringLiteral("b1")));
    QCOMPARE(s.data.responder.messages().size(), std::size_t(1));
    const auto& m = s.data.responder.messages()[0];
    QCOMPARE(m.text, QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (") +
                         QString::number(number) + QLatin1Char(')'));
    QCOMPARE(m.buttons, 16);
    QCOMPARE(m.title, QString());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // No mcfv is left loaded after the failure.
    QVERIFY(!windows::find(QStringLiteral("mcfv")));
    // The window opened before stays; the bar goes on working.
    QCOMPARE(s.frame.openWindows(), QStringList{QStringLiteral("MCFA")});
    QVERIFY(s.frame.trigger(QStringLiteral("b5")));
    QVERIFY(s.frame.openWindows().contains(QStringLiteral("mcco")));
    // b5 opens mcco with no further message, so the count stays at the one failure.
    QCOMPARE(s.data.responder.messages().size(), std::size_t(1));
}

void TestFrameMenu::unknownKey() {
    Started s;
    s.data.responder.answer(1);
    s.frame.main()->DispatchMenuKey(QStringLiteral("B1"));  // keys are case-sensitive
    QCOMPARE(s.data.responder.messages().size(), std::size_t(1));
    QCOMPARE(s.data.responder.messages()[0].text, QStringLiteral("non identificato B1"));
    // An unknown key shows its own text after the message, with buttons 64 and an empty title.
    QCOMPARE(s.data.responder.messages()[0].buttons, 64);
    QCOMPARE(s.data.responder.messages()[0].title, QString());
    QCOMPARE(s.frame.openWindows(), QStringList());
}

void TestFrameMenu::parametersUnderTheHourglass() {
    // Run once with a factory that succeeds and once with one that throws LoadError(13).
    for (bool fails : {false, true}) {
        Started s;
        Qt::CursorShape during = Qt::ArrowCursor;
        s.frame.registerWindow(
            QStringLiteral("Parges"),
            [&during, fails]() -> QWidget* {
                // Captures the cursor shape inside the factory, where the dispatch must already
                // have set the wait cursor.
                during = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
                if (fails) throw windows::LoadError(13);
                return new QWidget;
            },
            Modality::Modeless);
        // Answers the first failure's message; each failure below queues the answer for the next
        // pass.
        if (fails) s.data.responder.answer(1);
        for (bool byButton : {false, true}) {
            // Unloads first, so each pass builds Parges afresh instead of bringing an open one to
            // the front.
            windows::unloadAll();
            during = Qt::ArrowCursor;
            QVERIFY(byButton ? s.frame.clickButton(7) : s.frame.trigger(QStringLiteral("v5")));
            QCOMPARE(during, Qt::WaitCursor);
            QCOMPARE(QApplication::overrideCursor(), nullptr);
            QCOMPARE(s.frame.openWindows().contains(QStringLiteral("Parges")), !fails);
            if (fails) {
                // The same failure has the title "Tavro" when reached by button 7 and an empty
                // title when reached by key v5.
                QCOMPARE(s.data.responder.messages().back().title, byButton ? QStringLiteral("Tavro") : QString());
                s.data.responder.answer(1);
            }
        }
    }
}

void TestFrameMenu::partySheetsOpenEmpty() {
    Started s;
    for (const char* key : {"g1", "g3"}) {
        // g1 and g3 clear a pending party name before they open; h1 leaves it as it was.
        G.PendingPartyName = QStringLiteral("Rossi Mario");
        QVERIFY(s.frame.trigger(QLatin1String(key)));
        QCOMPARE(G.PendingPartyName, QString());
    }
    G.PendingPartyName = QStringLiteral("Rossi Mario");
    QVERIFY(s.frame.trigger(QStringLiteral("h1")));
    QCOMPARE(G.PendingPartyName, QStringLiteral("Rossi Mario"));
}

void TestFrameMenu::itemsWaitForTheirWindows() {
    TestData data(true);
    FrameAdapter frame(data);
    // Unregistered before start, so every key and button that opens one of these windows must
    // start disabled.
    for (const char* name : {"mcfv", "LIQIVA", "LIQIVAXX", "NOTES", "NOTES2", "RIEP1", "PASS2"}) windows::unregisterWindow(QLatin1String(name));
    QVERIFY(frame.start());
    QVERIFY(!frame.isEnabled(QStringLiteral("b1")));
    QVERIFY(!frame.trigger(QStringLiteral("b1")));
    QVERIFY(!frame.isButtonEnabled(13));
    QVERIFY(!frame.isEnabled(QStringLiteral("e6")));
    // Buttons 3 and 9 need RIEP1 and PASS2; buttons 0 and 1 need no window and stay enabled.
    QVERIFY(!frame.isButtonEnabled(3));
    QVERIFY(!frame.isButtonEnabled(9));
    QVERIFY(frame.isButtonEnabled(0));
    QVERIFY(frame.isButtonEnabled(1));
    // Registered later, the window's key and button come to life.
    frame.registerStandIn(QStringLiteral("mcfv"), Modality::Modeless);
    QAction* b1 = frame.main()->Menu1->findChild<QAction*>(QStringLiteral("b1"));
    QVERIFY(b1->isEnabled());
    QVERIFY(frame.main()->Button[13]->isEnabled());
    frame.registerStandIn(QStringLiteral("LIQIVAXX"), Modality::Modeless);
    // Registering LIQIVAXX alone is enough to enable e6, although LIQIVA stays unregistered.
    QVERIFY(frame.isEnabled(QStringLiteral("e6")));
    QVERIFY(frame.trigger(QStringLiteral("b1")));
    QCOMPARE(frame.openWindows(), QStringList{QStringLiteral("mcfv")});
    // Opening the menu looks again.
    frame.registerStandIn(QStringLiteral("RIEP1"), Modality::Modeless);
    QMenu* mc = frame.main()->Menu1->findChild<QMenu*>(QStringLiteral("mc"));
    // The check on c2 comes only after the mc menu's aboutToShow, which re-checks its items.
    emit mc->aboutToShow();
    QVERIFY(frame.main()->Menu1->findChild<QAction*>(QStringLiteral("c2"))->isEnabled());
}

void TestFrameMenu::toolBar_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("window");
    // Tool bar index and the window that button opens.
    QTest::newRow("Riepilogo") << 3 << "RIEP1";
    QTest::newRow("Agenda") << 5 << "AGENDA";
    QTest::newRow("Parametri") << 7 << "Parges";
    QTest::newRow("Piano dei conti") << 8 << "LISTAPC";
    QTest::newRow("Documento") << 4 << "DOCDOC";
    QTest::newRow("Fattura vendita") << 13 << "mcfv";
    QTest::newRow("Fattura acquisto") << 14 << "MCFA";
    QTest::newRow("Nota credito cliente") << 15 << "mccv";
    QTest::newRow("Nota credito fornitore") << 16 << "MCCA";
    QTest::newRow("Corrispettivo") << 19 << "mcco";
    QTest::newRow("Importi fuori Iva") << 20 << "mcyy";
}

void TestFrameMenu::toolBar() {
    QFETCH(int, index);
    QFETCH(QString, window);
    Started s;
    // A hint is set first; a button that opens a window must leave Label1 empty.
    SetStatusHint(QStringLiteral("F5 ricerca facilitata"));
    QVERIFY(s.frame.clickButton(index));
    QCOMPARE(s.frame.openWindows(), QStringList{window});
    QCOMPARE(s.frame.main()->Label1->text(), QString());
    QVERIFY(s.data.responder.messages().empty());
}

void TestFrameMenu::toolBarLayout() {
    Started s;
    struct B {
        int index, left;
        const char* tip;
    };
    // Buttons in left-to-right order, each with its index, left edge in twips and tooltip. Index
    // 21 sits between 8 and 4, so indices do not follow position.
    const B buttons[] = {{0, 240, "Esci"},          {1, 740, "Disponi finestre"},   {2, 1240, "Calcolatrice"},
                         {3, 1740, "Riepilogo"},    {5, 2265, "Agenda"},            {6, 2760, "Notes"},
                         {7, 3255, "Parametri"},    {8, 3765, "Piano dei conti"},   {21, 4305, "Backup"},
                         {4, 4845, "Documento"},    {9, 5385, "Blocca"},            {13, 5925, "Fattura vendita"},
                         {14, 6420, "Fattura acquisto"}, {15, 6915, "Nota credito cliente"},
                         {16, 7425, "Nota credito fornitore"}, {19, 7920, "Corrispettivo"}, {20, 8415, "Importi fuori Iva"}};
    QList<int> order;
    for (const B& b : buttons) {
        // Found by the name "Button(n)" on MDIForm1.
        auto* button = s.frame.control<QToolButton>(QStringLiteral("MDIForm1"), QStringLiteral("Button(%1)").arg(b.index));
        QVERIFY2(button, b.tip);
        QCOMPARE(button->toolTip(), QString::fromUtf8(b.tip));
        QCOMPARE(button->x(), twips(b.left));
        QCOMPARE(button->size(), QSize(twips(495), twips(495)));
        // A button shows an icon only: its text is empty, or its style hides the text.
        QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
    }
    // These indices have no button, and their slots in Button stay null.
    for (int none : {10, 11, 12, 17, 18}) QVERIFY(!s.frame.main()->Button[std::size_t(none)]);
}

void TestFrameMenu::lockButton() {
    Started s;
    // The lock window, modal.
    QVERIFY(s.frame.clickButton(9));
    QCOMPARE(s.frame.modalShown(), QStringList{QStringLiteral("PASS2")});
    // The screen saver with its switch, passed as an argument.
    G.param.rb.screenSaverLock = 1;
    G.param.rb.screenSaverPath = QStringLiteral("/usr/bin/salvaschermo");
    QVERIFY(s.frame.clickButton(9));
    QCOMPARE(s.data.platform.started.size(), std::size_t(1));
    QCOMPARE(s.data.platform.started[0].program, QStringLiteral("/usr/bin/salvaschermo"));
    QCOMPARE(s.data.platform.started[0].arguments, QStringList{QStringLiteral("-s")});
    // No program to start: the failure message with its number.
    for (const QString& path : {QString(), QStringLiteral("/usr/bin/salvaschermo")}) {
        G.param.rb.screenSaverPath = path;
        s.data.platform.startSucceeds = false;
        s.data.responder.clear();
        s.data.responder.answer(1);
        QVERIFY(s.frame.clickButton(9));
        QCOMPARE(s.data.responder.messages().size(), std::size_t(1));
        QCOMPARE(s.data.responder.messages()[0].text,
                 QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (53)"));
        QCOMPARE(s.data.responder.messages()[0].title, QStringLiteral("Tavro"));
    }
    QCOMPARE(s.frame.modalShown().size(), 1);
}

void TestFrameMenu::otherToolBarActions() {
    Started s;
    // Calculator: the desktop's own.
    QVERIFY(s.frame.clickButton(2));
    QCOMPARE(s.data.platform.started.size(), std::size_t(1));
    QVERIFY(!s.data.platform.started[0].program.isEmpty());
    // Arrange: the open windows in cascade.
    QVERIFY(s.frame.trigger(QStringLiteral("b1")));
    QVERIFY(s.frame.trigger(QStringLiteral("b3")));
    // Button 1 cascades the two open sub-windows, so they end up at different positions.
    QVERIFY(s.frame.clickButton(1));
    const QList<QMdiSubWindow*> subs = s.frame.main()->MDIClient->subWindowList();
    QCOMPARE(subs.size(), 2);
    QVERIFY(subs[0]->pos() != subs[1]->pos());
    // Backup with other windows open: the question first.
    s.data.responder.answer(7);
    QVERIFY(s.frame.clickButton(21));
    QCOMPARE(s.data.responder.messages().back().text, QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Tavro"));
    QCOMPARE(s.data.responder.messages().back().buttons, 292);
    QCOMPARE(s.data.responder.messages().back().title, QStringLiteral("Tavro"));
    QVERIFY(s.frame.modalShown().isEmpty());
    s.data.responder.answer(6);
    QVERIFY(s.frame.clickButton(21));
    QCOMPARE(s.frame.modalShown(), QStringList{QStringLiteral("BACK1")});
    QVERIFY(!s.frame.ended());
    // Alone, the backup opens without asking.
    windows::unloadAll();
    s.data.responder.clear();
    QVERIFY(s.frame.clickButton(21));
    QVERIFY(s.data.responder.messages().empty());
    QCOMPARE(s.frame.modalShown().size(), 2);
    // An index without a button.
    s.data.responder.answer(1);
    // Called directly because index 11 has no button. The message ends in a space where a name
    // would follow.
    s.frame.main()->Button_Click(11);
    QCOMPARE(s.data.responder.messages().back().text, QStringLiteral("Non identificato "));
    QCOMPARE(s.data.responder.messages().back().buttons, 64);
    QCOMPARE(s.data.responder.messages().back().title, QStringLiteral("Tavro"));
}

void TestFrameMenu::statusLine() {
    Started s;
    MDIForm1* m = s.frame.main();
    // Label2 shows the year, and its tooltip gives it in a sentence; Label4 shows the company
    // name.
    company::ShowYearOnStatusLine(QStringLiteral("2024"));
    company::ShowCompanyOnStatusLine(QStringLiteral("Azienda di prova"));
    QCOMPARE(m->Label2->text(), QStringLiteral("2024"));
    QCOMPARE(m->Label2->toolTip(), QStringLiteral("Anno contabile corrente: 2024"));
    QCOMPARE(m->Label4->text(), QStringLiteral("Azienda di prova"));
    SetStatusHint(QStringLiteral("F5 F6 F7 ricerca facilitata"));
    QCOMPARE(m->Label1->text(), QStringLiteral("F5 F6 F7 ricerca facilitata"));
    // Opening a window by key clears the hint in Label1.
    QVERIFY(s.frame.trigger(QStringLiteral("b1")));
    QCOMPARE(m->Label1->text(), QString());
    // Any of the three labels tells the company code.
    for (QLabel* l : {m->Label2, m->Label3, m->Label4}) {
        s.data.responder.clear();
        s.data.responder.answer(1);
        QTest::mouseClick(l, Qt::LeftButton);
        QCOMPARE(s.data.responder.messages().size(), std::size_t(1));
        QCOMPARE(s.data.responder.messages()[0].text, QStringLiteral("Codice azienda: AB"));
        QCOMPARE(s.data.responder.messages()[0].buttons, 64);
        QCOMPARE(s.data.responder.messages()[0].title, QStringLiteral("Tavro"));
    }
    // The separators follow the middle of the window.
    for (int width : {900, 1500}) {
        // At both widths, Line[5] sits at half the frame width, Line[1] and Line[6] 960 twips
        // either side, and the labels at fixed offsets from that middle; Label1 stays 240 twips
        // from the left.
        m->resize(width, 600);
        const int half = m->frameGeometry().width() / 2;
        QCOMPARE(m->Line[5]->x(), half);
        QCOMPARE(m->Line[1]->x(), half - twips(960));
        QCOMPARE(m->Line[6]->x(), half + twips(960));
        QCOMPARE(m->Line[3]->x(), half + twips(9));
        QCOMPARE(m->Label2->x(), half - twips(840));
        QCOMPARE(m->Label3->x(), half + twips(120));
        QCOMPARE(m->Label4->x(), half + twips(1200));
        QCOMPARE(m->Label1->x(), twips(240));
    }
}

void TestFrameMenu::markedUpCompanyNameShowsAsWritten() {
    Started s;
    MDIForm1* m = s.frame.main();
    // Names holding rich-text tags must be shown as literal characters. PlainText format and a
    // size hint at least as wide as the whole string show that the tags are neither rendered nor
    // dropped.
    const QStringList names{QStringLiteral("<b>Rossi</b> & Figli"), QStringLiteral("<img src=\"/tmp/x.png\">Bianchi"),
                            QStringLiteral("<a href=\"http://x\">Verdi</a>")};
    for (const QString& name : names) {
        company::ShowCompanyOnStatusLine(name);
        QCOMPARE(m->Label4->text(), name);
        QCOMPARE(m->Label4->textFormat(), Qt::PlainText);
        // Drawn as its characters, tags included: as wide as the literal text.
        QVERIFY2(m->Label4->sizeHint().width() >= m->Label4->fontMetrics().horizontalAdvance(name), qPrintable(name));
    }
    // The other three status labels must also be plain text.
    for (QLabel* l : {m->Label1, m->Label2, m->Label3}) QCOMPARE(l->textFormat(), Qt::PlainText);
}

TAVRO_QTEST_MAIN(TestFrameMenu)
#include "qtest_frame_menu.moc"
