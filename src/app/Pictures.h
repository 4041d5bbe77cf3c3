#pragma once
// The program's own pictures, drawn when first needed: the splash, the
// program background, the three window backgrounds, the tool bar strip and
// the tool bar buttons.

#include <QIcon>
#include <QPixmap>

namespace app {

QPixmap SplashPicture();                 // 400 x 263
QPixmap ProgramBackgroundPicture();      // the main window's background picture
QPixmap WindowBackgroundPicture(int style);  // "Stile 1", "Stile 2" (light blue), "Stile 3"
QPixmap ToolbarStripPicture(int width, int height);
QIcon ToolButtonIcon(int index);         // by the button's Index
QIcon ProgramIcon();                     // the program's windows

}  // namespace app
