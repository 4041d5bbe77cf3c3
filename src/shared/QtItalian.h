#pragma once
// Qt's own texts in Italian: the buttons and captions of the colour, file,
// font and print dialogs, the standard context menus and the standard
// buttons of message boxes come from Qt's translation catalogues, which the
// program loads at start so that nothing on the screen speaks English.

class QCoreApplication;

// Makes Italian the default locale (the month and day names, dates and
// numbers of Qt's own widgets) and installs Qt's Italian catalogues (qtbase
// and the modules the machine has) from the folder Qt was installed with,
// with the texts Qt 6 looks for under a newer context than the catalogue's.
// Returns false when the base catalogue is not there (the package of Qt
// translations is missing): the program still runs, with Qt's own texts in
// English.  Safe to call more
// than once; the catalogues live as long as `app`.
bool LoadQtItalianTranslations(QCoreApplication& app);
