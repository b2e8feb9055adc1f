#pragma once

#include <QIcon>
#include <QImage>

/** Tocsin's bell, drawn at every size asked for so that it stays sharp on dense screens. */
class AppIcon final
{
public:
    static QImage image(int size);
    static QIcon icon();
};
