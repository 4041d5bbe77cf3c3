// A second workstation for the company tests: opens the data directory the
// test made, waits for "go" on its input so that two of them start together,
// then opens the next year of a company, makes a new company or prepares a
// new data directory as a first start does, and prints the outcome.  Every message is printed and answered with the first button.

#include "app/StartupLogic.h"
#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "company/NewCompany.h"
#include "company/NewYear.h"
#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) return 1;
    setMessagePresenter([](const QString& text, int, const QString&) {
        std::printf("msg %s\n", text.toUtf8().constData());
        std::fflush(stdout);
        return qint16(1);
    });
    G.DataPath = a[2];
    const QString mode = a[1];
    if (mode == QLatin1String("prepare")) {
        // The first start of a data directory: a[3] is the installation folder.
        std::printf("ready\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        app::PrepareDataDirectory(a[3]);
        std::printf("outcome 0\n");
        std::fflush(stdout);
        return 0;
    }
    if (a.size() < 5) return 1;
    OpenCompanyRegister();
    if (G.IsamStatus != 0) return 2;
    if (mode == QLatin1String("newyear")) {
        company::ChoiceWindows around;
        around.askPassword = [] { return true; };
        around.showInformation = [] {};
        if (company::OpenCompanyYear(a[3], a[4], around) != company::ChoiceOutcome::Opened) return 3;
    }
    vmx::commitAll();
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    int outcome = -1;
    QString code;
    if (mode == QLatin1String("newyear")) outcome = int(company::OpenNextYear());
    if (mode == QLatin1String("newcompany"))
        outcome = int(company::CreateCompany({a[3], {}, {}, {}, a[4]}, &code));
    std::printf("outcome %d %s\n", outcome, code.toUtf8().constData());
    std::fflush(stdout);
    CloseMainArchives();
    return 0;
}
