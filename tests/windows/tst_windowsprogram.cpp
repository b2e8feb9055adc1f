#include <QFileInfo>
#include <QTest>
#include <cstring>
#include <iterator>
#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shellapi.h>
#include <winver.h>

/**
 * Tocsin.exe as Explorer shows it: its own icon, its name, version and maker; and its manifest as the system reads
 * it when it starts the program.
 */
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

    // The manifest's setting NAME in the Windows settings of that year's namespace, or "-" for none.
    static QString setting(HANDLE context, const wchar_t* year, const wchar_t* name)
    {
        const std::wstring space = std::wstring(L"http://schemas.microsoft.com/SMI/") + year + L"/WindowsSettings";
        wchar_t value[64] = {};
        SIZE_T length = 0;
        if (!QueryActCtxSettingsW(0, context, space.c_str(), name, value, std::size(value), &length))
            return QStringLiteral("-");
        return QString::fromWCharArray(value);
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
        QByteArray info(int(size), '\0');
        QVERIFY(GetFileVersionInfoW(program.c_str(), 0, size, info.data()));
        QCOMPARE(versionValue(info, L"ProductName"), "Tocsin");
        QCOMPARE(versionValue(info, L"ProductVersion"), TOCSIN_VERSION);
        QCOMPARE(versionValue(info, L"OriginalFilename"), "Tocsin.exe");
        // What Task Manager and the file's properties name the program by.
        QCOMPARE(versionValue(info, L"FileDescription"), "Tocsin");
        QCOMPARE(versionValue(info, L"CompanyName"), "Tocsin developers");
        QCOMPARE(versionValue(info, L"LegalCopyright"), "Copyright 2026 Tocsin developers");
    }

    // The manifest, read by the system's own reader as at the program's start: a fault in it would stop the
    // program from starting at all.
    void manifestRunsAsTheUserOnWindowsTenAtEachScreensScale()
    {
        ACTCTXW request = {};
        request.cbSize = sizeof(request);
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = program.c_str();
        request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
        const HANDLE context = CreateActCtxW(&request);
        QVERIFY2(context != INVALID_HANDLE_VALUE, qPrintable(QString::number(GetLastError())));

        ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel = {};
        QVERIFY(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &runLevel, sizeof(runLevel),
                             nullptr));
        QCOMPARE(int(runLevel.RunLevel), int(ACTCTX_RUN_LEVEL_AS_INVOKER));

        QCOMPARE(setting(context, L"2005", L"dpiAware"), "true/pm");
        QCOMPARE(setting(context, L"2016", L"dpiAwareness"), "PerMonitorV2");

        QByteArray compatibility(4096, '\0');
        QVERIFY(QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, compatibility.data(),
                             SIZE_T(compatibility.size()), nullptr));
        // The list as Windows 10 and Wine lay it out, with a version tested in each element that MinGW's header
        // leaves out.
        struct Element
        {
            GUID id;
            ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
            ULONGLONG maxVersionTested;
        };
        DWORD count = 0;
        std::memcpy(&count, compatibility.constData(), sizeof(count));
        QStringList systems;
        for (DWORD i = 0; i < count; ++i) {
            Element element = {};
            std::memcpy(&element, compatibility.constData() + alignof(Element) + i * sizeof(Element), sizeof(element));
            wchar_t id[40] = {};
            StringFromGUID2(element.id, id, int(std::size(id)));
            if (element.type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
                systems << QString::fromWCharArray(id).toLower();
        }
        QCOMPARE(systems, QStringList{"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"});
        ReleaseActCtx(context);
    }
};

QTEST_MAIN(TestWindowsProgram)
#include "tst_windowsprogram.moc"
