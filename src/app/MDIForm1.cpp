// The main window: the frame every other window opens in or over.
#include "app/MDIForm1.h"
#include "app/ABOUT.h"
#include "shared/WindowRoutines.h"
#include "company/Parameters.h"
#include "company/Parges.h"

#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/PopupMenus.h"
#include "app/StartupLogic.h"
#include "company/CompanyStatus.h"
#include "platform/Platform.h"
#include "shared/Catalogue.h"
#include "shared/Installer.h"
#include "shared/Messages.h"
#include "shared/Session.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/Workstation.h"
#include "shared/Twips.h"
#include "shared/Window.h"
#include "shared/archive/Records.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The frame's title, passed to the window base in the constructor. The leading and trailing spaces
// are part of the shown text.
const QString kCaption = QStringLiteral(" Tavro 7 - Contabilità Semplificata Vendris e piccola impresa  ");

// The client area of the frame: the background colour of the parameters and,
// over it, the program background picture filling the area.
class MdiClient : public QMdiArea {
public:
    explicit MdiClient(QWidget* parent) : QMdiArea(parent) {}
    // The colour is stored for paintEvent and also set as the area's own background, so that both
    // agree.
    void setColour(const QColor& c) {
        colour_ = c;
        setBackground(c);
        viewport()->update();
    }
    // The cached scaled copy is dropped, so the next paint scales the new picture. A null pixmap
    // leaves only the colour showing.
    void setPicture(const QPixmap& p) {
        picture_ = p;
        scaled_ = QPixmap();
        viewport()->update();
    }
    const QPixmap& picture() const { return picture_; }
    QColor colour() const { return colour_; }

protected:
    // The picture is scaled with KeepAspectRatioByExpanding so that it covers the whole area, then
    // centred, with any overflow cropped. For example, a 700x400 picture on a 1400x1000 area takes
    // the larger factor, 2.5, and becomes 1750x1000. It is drawn at x = (1400-1750)/2 = -175, so
    // 175 pixels are cut from each side.
    void paintEvent(QPaintEvent*) override {
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), colour_);
        if (picture_.isNull()) return;
        // Scaled once per size of the area, not at every repaint.
        const QSize area = viewport()->size();
        if (scaled_.isNull() || scaledFor_ != area) {
            scaled_ = picture_.scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            scaledFor_ = area;
        }
        p.drawPixmap((area.width() - scaled_.width()) / 2, (area.height() - scaled_.height()) / 2, scaled_);
    }

private:
    // Grey until the parameters set a colour.
    QColor colour_ = QColor(128, 128, 128);
    QPixmap picture_;
    QPixmap scaled_;
    QSize scaledFor_;
};

// The tool bar strip draws its own background picture at any width.
class ToolStrip : public QWidget {
public:
    explicit ToolStrip(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The picture is asked for at the current size on every paint. Nothing is cached here.
        p.drawPixmap(0, 0, app::ToolbarStripPicture(width(), height()));
    }
};

// The tool bar: Index, left edge in twips, tool tip.
struct ButtonDef {
    int index;
    int left;
    const char* tip;
};
// Indexes are not in order, and the gaps are intended. Each index picks the slot in the Button
// array, the icon and the branch in Button_Click. The highest index, 21, must stay below the size
// of that array.
const ButtonDef kButtons[] = {
    {0, 240, "Esci"},          {1, 740, "Disponi finestre"}, {2, 1240, "Calcolatrice"},
    {3, 1740, "Riepilogo"},    {5, 2265, "Agenda"},          {6, 2760, "Notes"},
    {7, 3255, "Parametri"},    {8, 3765, "Piano dei conti"}, {21, 4305, "Backup"},
    {4, 4845, "Documento"},    {9, 5385, "Blocca"},          {13, 5925, "Fattura vendita"},
    {14, 6420, "Fattura acquisto"}, {15, 6915, "Nota credito cliente"}, {16, 7425, "Nota credito fornitore"},
    {19, 7920, "Corrispettivo"}, {20, 8415, "Importi fuori Iva"},
};

// The window a tool-bar button opens, empty for the buttons that do
// something else.
QString buttonWindow(int index) {
    // Used both to open the window from Button_Click and to enable the button in
    // refreshAvailability. Indexes with no window here (0, 1, 2, 6, 9) are handled on their own in
    // both places.
    switch (index) {
    case 3: return QStringLiteral("RIEP1");
    case 5: return QStringLiteral("AGENDA");
    case 7: return QStringLiteral("Parges");
    case 8: return QStringLiteral("LISTAPC");
    case 4: return QStringLiteral("DOCDOC");
    case 13: return QStringLiteral("mcfv");
    case 14: return QStringLiteral("MCFA");
    case 15: return QStringLiteral("mccv");
    case 16: return QStringLiteral("MCCA");
    case 19: return QStringLiteral("mcco");
    case 20: return QStringLiteral("mcyy");
    case 21: return QStringLiteral("BACK1");
    default: return {};
    }
}

QString notesWindow() {
    // Kinds 0 and 1 share NOTES and kind 2 uses NOTES2. Any other value gives an empty name, so
    // the Notes button then does nothing.
    const double choice = G.param.rb.notesKind;
    if (choice == 0 || choice == 1) return QStringLiteral("NOTES");
    if (choice == 2) return QStringLiteral("NOTES2");
    return {};
}

// Restores the cursor on every way out of a scope, including early returns and exceptions.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// It places itself (centred on the free screen) and paints its own area.
MDIForm1::MDIForm1(QWidget* parent)
    : windows::Window<QMainWindow>({.name = "MDIForm1", .title = kCaption, .background = false}, parent) {

    // The bar starts empty. load fills it and connects its actions.
    Menu1 = add<QMenuBar>("Menu1");
    setMenuBar(Menu1);

    auto* central = add<QWidget>("MDIFrame");
    // A column with no margins: the tool strip and the status line have fixed heights, and the MDI
    // area stretches to fill the rest.
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Picture5 = windows::Make<ToolStrip>(central, "Picture5");
    Picture5->setFixedHeight(twips(560));
    MDIClient = windows::Make<MdiClient>(central, "MDIClient");
    XPPanel3 = windows::Make<QWidget>(central, "XPPanel3");
    XPPanel3->setFixedHeight(twips(270));
    column->addWidget(Picture5);
    column->addWidget(MDIClient, 1);
    column->addWidget(XPPanel3);
    setCentralWidget(central);

    // These need Picture5 and XPPanel3 to exist. They also create the labels that the session
    // connections below write to.
    buildToolBar();
    buildStatusLine();

    Picture1 = app::ProgramBackgroundPicture();
    Picture2 = app::WindowBackgroundPicture(1);
    Picture3 = app::WindowBackgroundPicture(2);
    Picture4 = app::WindowBackgroundPicture(3);

    // The size is capped at 1180x800 and at the free screen area, then centred. For example, a
    // free area of 1920x1040 at the origin gives 1180x800 placed at (370, 120).
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect free = s->availableGeometry();
        resize(std::min(free.width(), 1180), std::min(free.height(), 800));
        move(free.left() + (free.width() - width()) / 2, free.top() + (free.height() - height()) / 2);
    } else {
        resize(1180, 800);
    }

    // What the rest of the program reaches of this window.
    windows::setMdiArea(MDIClient);
    // What this window shows of the session, as it changes.
    Session& s = session();
    // The current values are read now, because the signals that follow only deliver later changes.
    Label1->setText(s.statusHint());
    showYear(s.year());
    Label4->setText(s.companyName());
    connect(&s, &Session::statusHintChanged, Label1, &QLabel::setText);
    connect(&s, &Session::yearChosen, this, &MDIForm1::showYear);
    connect(&s, &Session::companyChosen, Label4, &QLabel::setText);
    connect(&s, &Session::parametersSaved, this, &MDIForm1::showParameters);
    connect(&s, &Session::endRequested, this, &MDIForm1::endProgram);
    connect(&s, &Session::windowsChanged, this, &MDIForm1::refreshAvailability);
}

void MDIForm1::showYear(const QString& year) {
    Label2->setText(year);
    Label2->setToolTip(company::YearToolTip(year));
}

// The status line and colour come from the record passed in. applyAppearance reads the global
// parameters record instead.
void MDIForm1::showParameters(const ParametersRecord& r) {
    XPPanel3->setVisible(r.showStatusBar == 1);
    static_cast<MdiClient*>(MDIClient)->setColour(windows::ParameterColour(r.backgroundColour));
    applyAppearance();
}

MDIForm1::~MDIForm1() {
    // The loaded windows are unloaded before the area they live in is unregistered. The shared
    // window background is then cleared.
    windows::unloadAll();
    windows::setMdiArea(nullptr);
    windows::setBackgroundPicture(QPixmap());
}

void MDIForm1::buildToolBar() {
    for (const ButtonDef& b : kButtons) {
        // The tool strip is the parent, so the buttons move with it and hide with it.
        auto* button = windows::Make<QToolButton>(Picture5, "Button", QString(), {b.left, 30, 495, 495});
        button->setProperty("Index", b.index);
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setIcon(app::ToolButtonIcon(b.index));
        button->setIconSize(QSize(28, 28));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // A copy, so that each lambda captures its own index by value.
        const int index = b.index;
        connect(button, &QToolButton::clicked, this, [this, index] { Button_Click(index); });
        // Slots for indexes missing from the table stay null, and refreshAvailability skips them.
        Button[std::size_t(index)] = button;
    }
}

void MDIForm1::buildStatusLine() {
    XPPanel3->setAutoFillBackground(true);
    QPalette pal = XPPanel3->palette();
    pal.setColor(QPalette::Window, QColor(236, 233, 216));
    XPPanel3->setPalette(pal);
    // Every status label shares the parent, vertical centring and plain-text format.
    auto label = [this](const char* name, Qt::Alignment align) {
        auto* l = windows::Make<QLabel>(XPPanel3, name);
        l->setAlignment(align | Qt::AlignVCenter);
        // The company's name is the operator's text: shown as written.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    Label1 = label("Label1", Qt::AlignLeft);
    Label2 = label("Label2", Qt::AlignHCenter);
    Label3 = label("Label3", Qt::AlignHCenter);
    Label4 = label("Label4", Qt::AlignLeft);
    // Clicking the year, the empty label or the company name shows the company code through
    // eventFilter. The hint label is not clickable.
    for (QLabel* l : {Label2, Label3, Label4}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
    }
    for (int i = 1; i <= 6; ++i) {
        auto* line = windows::Make<QWidget>(XPPanel3, QStringLiteral("Line%1").arg(i));
        line->setAutoFillBackground(true);
        QPalette lp = line->palette();
        const bool dark = i == 1 || i == 5 || i == 6;
        lp.setColor(QPalette::Window, dark ? QColor(128, 128, 128) : QColor(224, 224, 224));
        line->setPalette(lp);
        Line[std::size_t(i)] = line;
    }
    // Run once here, and again on every resize.
    layoutStatusLine();
}

void MDIForm1::layoutStatusLine() {
    // Everything from the middle of the window, so that the separators move
    // with it and keep their distance.
    const int half = frameGeometry().width() / 2;
    const int top = twips(30), bottom = twips(230);
    auto vline = [&](int n, int x) { Line[std::size_t(n)]->setGeometry(x, top, 1, bottom - top); };
    // Three separator pairs: one at the middle, and one each 960 twips to either side of it.
    vline(5, half);
    vline(3, half + twips(9));
    vline(1, half - twips(960));
    vline(2, half - twips(960) + twips(9));
    vline(6, half + twips(960));
    vline(4, half + twips(960) + twips(9));
    const int h = twips(270);
    // The hint takes the room up to the first separator: the longest hints
    // (the wait for another workstation) need more than a fixed width gives.
    const int hintLeft = twips(240);
    // The hint runs from 240 twips to 120 twips before the left separator. It is clamped at 0 so
    // that a narrow window gives an empty label, not a negative width.
    Label1->setGeometry(hintLeft, 0, std::max(0, half - twips(960) - twips(120) - hintLeft), h);
    // The year sits between the left separator pair and the middle one. It ends 105 twips before
    // the middle.
    Label2->setGeometry(half - twips(840), 0, twips(735), h);
    // The empty label fits between the middle pair and the right one.
    Label3->setGeometry(half + twips(120), 0, twips(735), h);
    Label4->setGeometry(half + twips(1200), 0, twips(7000), h);
}

void MDIForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    layoutStatusLine();
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* e) {
    // Only a button release on the three clickable labels is handled. Returning true consumes it,
    // and every other event goes to the base filter.
    if (e->type() == QEvent::MouseButtonRelease && (watched == Label2 || watched == Label3 || watched == Label4)) {
        ShowMessage(QStringLiteral("Codice azienda: ") + G.CompanyCode, MsgInformation, app::kProgramTitle);
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- start ----

bool MDIForm1::load(const app::StartSettings& settings, QWidget* splash) {
    // When set, endProgram calls this instead of committing and exiting the application itself.
    ender_ = settings.endProgram;
    ended_ = false;

    // The menu bar ...
    app::BuildMenuBar(Menu1);
    // Only actions that carry a key are dispatched. Submenu entries have none.
    for (QAction* a : Menu1->findChildren<QAction*>()) {
        const QString key = a->data().toString();
        if (!key.isEmpty()) connect(a, &QAction::triggered, this, [this, key] { DispatchMenuKey(key); });
    }
    for (QMenu* m : Menu1->findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, &MDIForm1::refreshAvailability);
    refreshAvailability();
    // ... and the pop-up menus.
    app::BuildPopupMenus(this);

    // From here to the font check a step that fails is passed over.
    auto attempt = [](auto&& step) {
        try {
            step();
        } catch (...) {
        }
    };

    attempt([&] { G.WindowsVersionName = GetWindowsVersionName(); });
    attempt([&] { G.DataPath = DataDirectoryFromRr(); });
    // Set by hand because it must outlast several steps. Every way out below pops it in a loop,
    // which also clears any cursors pushed during the steps.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    attempt([&] { G.TodayText = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); });
    attempt([&] {
        // The help is an HTML page beside the program, opened by the desktop's viewer.
        app::setHelpFile(app::HelpFilePath());
    });
    G.LireEuroRate = 1936.27;

    attempt([&] {
        // An empty install folder in the settings falls back to the default directory.
        app::PrepareDataDirectory(settings.installFolder.isEmpty() ? DefaultInstallDir() : settings.installFolder);
    });

    // Not wrapped in attempt. A nonzero status afterwards stops the start before the window is
    // shown, with ended_ set.
    OpenCompanyRegister();
    if (G.IsamStatus != 0) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        ShowMessage(QStringLiteral("Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in rete "
                                   "verificare il percorso, inserito nei parametri, della directory di Tavro95 sul server e "
                                   "verificare che sia stata effettuata la condivisione e che il disco rigido del server sia "
                                   "connesso alla rete."),
                    MsgStop, app::kProgramTitle);
        ended_ = true;
        return false;
    }
    OpenVatCodesArchive();
    // The parameters are read before the appearance, which depends on them.
    attempt([&] { readParameters(); });
    attempt([&] { applyAppearance(); });
    attempt([&] { app::CreateWorkFolders(); });
    attempt([&] { app::ApplyStartSettings(); });

    // From the font check to the end a failure means no printer to work with.
    try {
        // A failed font check is thrown so that it reaches the same catch as any other exception
        // in this block. Every failure here is reported as "Stampante non collegata".
        if (!app::CheckPrinterFonts()) throw std::runtime_error("no printer");
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        G.CurrentUser = QStringLiteral("amministratore");
        // The frame is shown before the splash closes, so the screen is never empty.
        show();
        if (splash) splash->close();

        const platform::UpdateAnswer update = platform::current().checkForUpdate();
        // The answer to the question is not used.
        if (update.available)
            ShowMessage(QStringLiteral("E' disponibile un aggiornamento del programma. Scaricare l'aggiornamento? (Se si sceglie "
                                       "di scaricare l'aggiornamento si deve chiudere il programma)"),
                        MsgYesNoQuestion, app::kProgramTitle);
        // The download itself is the update service's; this platform has none.

        // Where no company has a year yet (a fresh installation, whose register
        // lists only slots without archives) there is nothing that could be
        // opened: the operator starts from "Nuova azienda".
        if (windows::isRegistered(QStringLiteral("SCELTA")) && !app::HoldsNoCompany(G.DataPath)) {
            windows::open(QStringLiteral("SCELTA"), windows::Modality::Modal, app::kProgramTitle);
            // The choice may end the program while it is open, through the session's end request.
            // Nothing more is done after that.
            if (ended_) return false;
            // Without a company nothing can be done: a choice that could not
            // even be shown ends the program after its message.
            if (windows::lastLoadError() != 0) {
                endProgram();
                return false;
            }
        }
        // The date fields offer the year in force, however it came to be
        // chosen: only day and month are left to type.
        G.DateMaskWithYear = G.FiscalYear.isEmpty() ? QString() : QStringLiteral("__/__/") + G.FiscalYear;
        // WaitCursor keeps the wait cursor only while the agenda opens.
        if (G.param.rb.showAgendaAtStart == 1 && windows::isRegistered(QStringLiteral("AGENDA"))) {
            WaitCursor wait;
            windows::open(QStringLiteral("AGENDA"), windows::Modality::Modeless, app::kProgramTitle);
        }
    } catch (...) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        ShowMessage(QStringLiteral("Stampante non collegata"), MsgStop, app::kProgramTitle);
        ended_ = true;
        return false;
    }
    // The choice may have changed which windows are available.
    refreshAvailability();
    return !ended_;
}

void MDIForm1::readParameters() {
    app::ReadStartParameters();
    // The status line and the colour follow the record.
    XPPanel3->setVisible(G.param.rb.showStatusBar == 1);
    static_cast<MdiClient*>(MDIClient)->setColour(windows::ParameterColour(G.param.rb.backgroundColour));
}

void MDIForm1::applyAppearance() {
    const ParametersRecord& p = G.param.rb;
    Picture5->setVisible(p.showToolBar == 1);
    // Styles 1 to 3 pick the three window backgrounds, and any other value gives none. The choice
    // is shared with every window through setBackgroundPicture.
    if (p.windowBackgroundStyle == 1) PictureX = Picture2;
    else if (p.windowBackgroundStyle == 2) PictureX = Picture3;
    else if (p.windowBackgroundStyle == 3) PictureX = Picture4;
    else PictureX = QPixmap();
    windows::setBackgroundPicture(PictureX);
    // The program background is shown only when the switch is 1. Otherwise only the colour
    // remains.
    static_cast<MdiClient*>(MDIClient)->setPicture(p.backgroundPictureOn == 1 ? Picture1 : QPixmap());
}

// ---- windows and dispatch ----

int MDIForm1::CountVisibleWindows() {
    // The registered windows and their MDI frames are collected first. The two scans below then
    // count only what the registry does not already count, so no window is counted twice.
    int count = isVisible() ? 1 : 0;
    QSet<QWidget*> known;
    for (const QString& name : windows::loadedWindows()) {
        QWidget* w = windows::find(name);
        known.insert(w);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) known.insert(sub);
    }
    // The registry's own count of visible windows.
    count += int(windows::visibleWindows().size());
    // Windows that other code shows without the registry count too.
    for (QMdiSubWindow* sub : MDIClient->subWindowList())
        if (sub->isVisible() && !known.contains(sub)) ++count;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || known.contains(w) || !w->isVisible()) continue;
        const Qt::WindowType type = w->windowType();
        // Only plain windows and dialogs count, so tool tips and pop-ups are left out. For
        // example, the frame plus one registered sub-window plus an open message box gives 3.
        if (type == Qt::Window || type == Qt::Dialog) ++count;
    }
    // The same count is left in the shared WorkIndex.
    G.WorkIndex = qint16(count);
    return count;
}

void MDIForm1::refreshAvailability() {
    for (QAction* a : Menu1->findChildren<QAction*>()) {
        const QString key = a->data().toString();
        if (key.isEmpty()) continue;
        const app::MenuItemDef* entry = app::FindDispatchEntry(key);
        if (!entry) continue;
        bool available = false;
        // An action is enabled if any of its candidate windows is registered. Actions with no key,
        // or with a key the table lacks, are left as they are.
        for (const QString& w : app::CandidateWindows(*entry)) available = available || windows::isRegistered(w);
        a->setEnabled(available);
    }
    for (std::size_t i = 0; i < Button.size(); ++i) {
        QToolButton* b = Button[i];
        if (!b) continue;
        const int index = int(i);
        // Buttons with no window (exit, cascade, calculator) are always enabled.
        bool available = true;
        if (index == 6) {
            available = windows::isRegistered(QStringLiteral("NOTES")) || windows::isRegistered(QStringLiteral("NOTES2"));
        } else if (index == 9) {
            // The lock works through the screen saver when that is configured, or else through
            // PASS2.
            available = G.param.rb.screenSaverLock == 1 || windows::isRegistered(QStringLiteral("PASS2"));
        } else if (!buttonWindow(index).isEmpty()) {
            available = windows::isRegistered(buttonWindow(index));
        }
        b->setEnabled(available);
    }
}

void MDIForm1::openWindow(const QString& name, bool modal, const QString& errorTitle) {
    windows::open(name, modal ? windows::Modality::Modal : windows::Modality::Modeless, errorTitle);
}

void MDIForm1::DispatchMenuKey(const QString& key) {
    // The hint is cleared on every command, even one that is refused.
    SetStatusHint(QString());
    const app::MenuItemDef* entry = app::FindDispatchEntry(key);
    if (!entry) {
        ShowMessage(QStringLiteral("non identificato ") + key, MsgInformation, QString());
        return;
    }
    try {
        // The frame counts as one window, so a guarded command is refused as soon as any other
        // window is on screen.
        if (entry->guard != app::Guard::None && CountVisibleWindows() >= 2) {
            Beep();
            ShowMessage(app::GuardText(entry->guard), MsgExclamation, QString());
            return;
        }
        if (key == QLatin1String("a1")) {
            // The choice opens a company and year anew.
            if (G.pc.handle) CloseArchiveAt(G.pc, 1, 106);
            if (G.pr.handle) CloseArchiveAt(G.pr, 4, 107);
            if (G.ct.handle) CloseArchiveAt(G.ct, 2, 108);
        } else if (key == QLatin1String("g1") || key == QLatin1String("g3")) {
            G.PendingPartyName.clear();
        }
        const QString window = app::WindowForKey(*entry);
        // A key with no registered window does nothing, silently.
        if (window.isEmpty() || !windows::isRegistered(window)) return;
        if (key == QLatin1String("v5")) {
            WaitCursor wait;
            openWindow(window, entry->modal, QString());
            return;
        }
        openWindow(window, entry->modal, QString());
    } catch (...) {
        // Any exception while opening ends in the generic load error 5.
        windows::showLoadError(5, QString());
    }
}

bool MDIForm1::confirmOtherWindows() {
    // With only the frame on screen, nothing is asked.
    if (CountVisibleWindows() <= 1) return true;
    Beep();
    // The default answer is No, so Enter keeps the program running.
    return ShowMessage(QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Tavro"), MsgYesNoDefaultNo,
                       QStringLiteral("Tavro")) == AnswerYes;
}

void MDIForm1::Button_Click(int index) {
    SetStatusHint(QString());
    const QString& title = app::kProgramTitle;
    try {
        switch (index) {
        case 0: ExitProgram(); return;
        case 1: MDIClient->cascadeSubWindows(); return;
        case 2: {
            // The desktop's calculator, the first one the machine has.
            static const char* const calculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};
            // The calculators are tried in order, and the first one that starts wins. If none
            // starts, load error 53 is shown.
            for (const char* program : calculators)
                if (platform::current().startProgram(QString::fromLatin1(program), {})) return;
            windows::showLoadError(53, title);
            return;
        }
        case 6: {
            const QString window = notesWindow();
            if (!window.isEmpty() && windows::isRegistered(window)) openWindow(window, false, title);
            return;
        }
        case 7: {
            WaitCursor wait;
            if (windows::isRegistered(QStringLiteral("Parges"))) openWindow(QStringLiteral("Parges"), false, title);
            return;
        }
        case 21:
            // A backup needs the other windows closed, or the operator's consent to go ahead
            // anyway.
            if (!confirmOtherWindows()) return;
            if (windows::isRegistered(QStringLiteral("BACK1"))) openWindow(QStringLiteral("BACK1"), true, title);
            return;
        case 9:
            if (G.param.rb.screenSaverLock == 1) {
                // The screen saver program with its switch, never through a shell.
                const QString program = G.param.rb.screenSaverPath;
                if (program.isEmpty() || !platform::current().startProgram(program, {QStringLiteral("-s")}))
                    windows::showLoadError(53, title);
            } else if (windows::isRegistered(QStringLiteral("PASS2"))) {
                openWindow(QStringLiteral("PASS2"), true, title);
            }
            return;
        default: break;
        }
        const QString window = buttonWindow(index);
        if (window.isEmpty()) {
            // Reached only for an index that has neither a case above nor a window.
            ShowMessage(QStringLiteral("Non identificato "), MsgInformation, title);
            return;
        }
        if (windows::isRegistered(window)) openWindow(window, false, title);
    } catch (...) {
        windows::showLoadError(5, title);
    }
}

// ---- exit ----

void MDIForm1::closeEvent(QCloseEvent* e) {
    // Once the program has ended, the close goes through. endProgram has already run.
    if (ended_) {
        e->accept();
        return;
    }
    // Every close of the main window goes through the exit, which ends the
    // program itself when it may.
    e->ignore();
    ExitProgram();
}

void MDIForm1::ExitProgram() {
    // The order matters. First the question about other windows, then the reminder, which may
    // start a backup and stop the exit. Only after that are the archives closed and the program
    // ended.
    if (!confirmOtherWindows()) return;
    try {
        // A failure in the reminder or in closing the archives is shown, but it does not stop the
        // exit.
        RemindBackup();
    } catch (...) {
        windows::showLoadError(5, app::kProgramTitle);
    }
    // A backup that has been started keeps the program open with its archives open.
    if (G.BackupInProgress == 1) return;
    try {
        CloseMainArchives();
    } catch (...) {
        windows::showLoadError(5, app::kProgramTitle);
    }
    endProgram();
}

void MDIForm1::RemindBackup() {
    // The flag is reset, so only a Yes given now stops the exit.
    G.BackupInProgress = 0;
    const app::BackupReminder reminder = app::BackupReminderDue();
    if (!reminder.due) return;
    // The frame is maximised and drawn before the question appears over it.
    showMaximized();
    QCoreApplication::processEvents();
    if (ShowMessage(reminder.question, MsgYesNoQuestion, QStringLiteral("Attenzione")) == AnswerYes) {
        G.BackupInProgress = 1;
        if (windows::isRegistered(QStringLiteral("BACK1")))
            openWindow(QStringLiteral("BACK1"), true, app::kProgramTitle);
    } else if (reminder.lastKnown) {
        app::LogExitWithoutBackup();
    }
}

void MDIForm1::CloseMainArchives() {
    // The wait cursor covers both closing the archives and writing the exit file.
    WaitCursor wait;
    ::CloseMainArchives();
    if (!app::WriteExitFile()) windows::showLoadError(75, app::kProgramTitle);  // the file could not be written
}

void MDIForm1::endProgram() {
    // Set first, so that a close event arriving during shutdown is accepted at once.
    ended_ = true;
    if (ender_) {
        ender_();
        return;
    }
    // This default path runs only when no ender was given in the start settings.
    vmx::commitAll();
    QCoreApplication::exit(0);
}
