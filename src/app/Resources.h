#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

// The cross-hair cursor of both canvases: 16 x 16, hot spot at the hollow centre (7, 7).
QCursor TargetCursor();

// The cursor's picture, black and white on transparent, as its data describe it.
QImage TargetCursorPicture();

// The program's logo from QuorvalinLogo.png in the resource folder; a null pixmap when the file
// cannot be read (the next call tries again).
QPixmap QuorvalinLogo();

// The folder beside the program that holds the files shipped with it.
QString resourceFolder();
