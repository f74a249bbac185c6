#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// A model file handed over by the system shell or named on the command line, as the program
// reaches it: the path its bytes are read from, the name the user knows it by, which the window
// takes as its title, and the folder it lies in, where the file dialogs start once it is open
// (empty where Qt cannot name that folder). A path Qt can name is all three at once.
struct HandedFile {
    explicit HandedFile(const QString& path);
    HandedFile(QString readFrom, QString name, QString folder);

    QString readFrom;
    QString name;
    QString folder;
};

// The application object: the program's version data, its open and open-document events, and
// the 29 menu commands handled at application level. Each handler returns true when it handled
// the command and false when it declined (a guard refused, a dialog was cancelled, the chosen
// tab was already shown).
class App : public QObject {
    Q_OBJECT
public:
    // The one application object, created on first use.
    static App& instance();

    // The program's version ("major.minor.patch"), which the build takes from the project.
    static QString shortVersion();

    // Binds the 29 handlers below to the menu items of their names.
    void bindMenuHandlers();

    void Event_Open();
    // A model file handed over by the system shell (or on the command line).
    void Event_OpenDocument(const HandedFile& file);
    // The model file the program is started with, named by the bytes the system gives, which is
    // also how the desktop hands one over: a name in any encoding reaches its file.
    void openStartingFile(const QByteArray& name);

    bool _WindowsAbout_Action();
    bool _ModelAddObjects_Action();
    bool _PlotBox_Action();
    bool _PlotCircle_Action();
    bool _PlotLines_Action();
    bool _PlotLNFE_Action();
    bool _PlotPrincipalAxes_Action();
    bool _PlotTriangle_Action();
    bool _PlotShowOriginalObjects_Action();
    bool _ModelSimpleShear_Action();
    bool _ModelPureShear_Action();
    bool _WindowsInspector_Action();
    bool _EditCopy_Action();
    bool _ModelAnnimate_Action();
    bool _PlotParticlePaths_Action();
    bool _WindowsPlotTab_Action();
    bool _WindowsInfoTab_Action();
    bool _FileImportTextFile_Action();
    bool _Plotfossil_Action();
    bool _ModelRotateObjects_Action();
    bool _FileSaveModel_Action();
    bool _FileOpen_Action();
    bool _ModelRescaleObjects_Action();
    bool _PlotHideDeformedObjects_Action();
    bool _ModelReverttoUndeformed_Action();
    bool _HelpQuorvalinHelp_Action();
    bool _ModelGeneralShear_Action();
    bool _ModelRepeatwithPreviousParams_Action();
    bool _WindowsMohrsCircleTab_Action();

private:
    App() = default;
};
