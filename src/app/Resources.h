#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

// The cross-hair cursor of both canvases: 16 x 16, hot spot at the hollow centre (7, 7).
QCursor TargetCursor();

// The cursor's picture, black and white on transparent, as its data describe it.
QImage targetCursorPicture();

// The program's logo from QuorvalinLogo.png in the resource folder; a null pixmap when the file
// cannot be read (the next call tries again).
QPixmap QuorvalinLogo();

// The folder that holds the files shipped with the program (the resource folder and the
// manual): share/quorvalin beside the bin folder of an installed program, otherwise the
// program's own folder, as in the build folder.
QString programFilesFolder();

// The resource folder in the program's files folder.
QString resourceFolder();
