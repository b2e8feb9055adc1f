/*
 * Reads the icon and version resources of the built Tocsin.exe through Windows calls, without
 * starting it, and compares them with expected values. Both tests share only the program's
 * absolute path.
 */
#include <QFileInfo>
#include <QTest>
#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>
#include <winver.h>

/** Tocsin.exe as Explorer shows it: its own icon, its name and version. */
class TestWindowsProgram final : public QObject
{
    Q_OBJECT

    const std::wstring program =
        QFileInfo(QStringLiteral(TOCSIN_PROGRAM_DIR "/Tocsin.exe")).absoluteFilePath().toStdWString();

    QString versionValue(const QByteArray& info, const wchar_t* name) const
    {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
        // A missing or empty entry gives an empty string, so the caller's comparison fails.
        if (!VerQueryValueW(info.constData(), key.c_str(), &value, &length) || !length)
            return {};
        // The length counts the closing null: "Tocsin" reports 7, and 6 characters are copied out
        // of info.
        return QString::fromWCharArray(static_cast<const wchar_t*>(value), int(length) - 1);
    }

private slots:
    void programCarriesItsIcon()
    {
        QVERIFY(QFileInfo::exists(QString::fromStdWString(program)));
        // Index -1 asks for the number of icons and extracts none.
        QCOMPARE(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0), 1u);
        HICON large = nullptr;
        HICON small = nullptr;
        // The result counts handles of both sizes, one large plus one small.
        QCOMPARE(ExtractIconExW(program.c_str(), 0, &large, &small, 1), 2u);
        ICONINFO info = {};
        QVERIFY(GetIconInfo(large, &info));
        BITMAP bitmap = {};
        GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        QCOMPARE(int(bitmap.bmWidth), GetSystemMetrics(SM_CXICON));
        // GetIconInfo creates these bitmaps for the caller, so destroying the icons would not free
        // them.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(large);
        DestroyIcon(small);
    }

    void programNamesItsVersion()
    {
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
        QVERIFY(size > 0);
        // Must outlive the lookups, which point into this block.
        QByteArray info(int(size), '\0');
        QVERIFY(GetFileVersionInfoW(program.c_str(), 0, size, info.data()));
        QCOMPARE(versionValue(info, L"ProductName"), "Tocsin");
        QCOMPARE(versionValue(info, L"ProductVersion"), TOCSIN_VERSION);
        QCOMPARE(versionValue(info, L"OriginalFilename"), "Tocsin.exe");
    }
};

QTEST_MAIN(TestWindowsProgram)
#include "tst_windowsprogram.moc"
