#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class UrlOpener;

/** The About box: title, version, a few words and the link to the home page. */
class frmabout final : public QDialog
{
    Q_OBJECT

public:
    static inline const QString homePage = QStringLiteral("https://tocsin.example.org/");

    /** mainWindow, when in sight, is minimised before the link opens; the box opens centred on it. */
    frmabout(QWidget* mainWindow, UrlOpener& urlOpener);

    static QString versionLine();
    /** A click on the link: the main window minimised, the page opened, the box closed. */
    void openHomePage();

    QLabel* lblversion() const { return m_lblversion; }
    QLabel* lblurl() const { return m_lblurl; }
    QPushButton* cmdok() const { return m_cmdok; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_mainWindow;
    UrlOpener& m_urlOpener;
    QLabel* m_lblversion;
    QLabel* m_lblurl;
    QPushButton* m_cmdok;
};
