/*
 * Holds the application object's version text, its single instance and the wiring of its menu
 * handlers. instance() makes the one App on first call; bindMenuHandlers() then pairs each menu
 * item name with a member function and binds it to that object in MenuBar1's handler registry, so
 * the registry calls straight into App.
 */
#include "app/App.h"

#include "app/MenuBar1.h"

#include <QAction>
#include <functional>

// QStringLiteral needs QUORVALIN_VERSION to expand to a string literal, so the text is fixed at
// compile time.
QString App::shortVersion() { return QStringLiteral(QUORVALIN_VERSION); }

App& App::instance() {
    // A function-local static, built on first call and kept until the program exits; the private
    // constructor makes it the only App.
    static App app;
    return app;
}

void App::bindMenuHandlers() {
    using Handler = bool (App::*)();
    // The names are the keys handed to the registry, so each must match its menu item's name
    // exactly.
    const std::pair<const char*, Handler> bindings[] = {
        {"WindowsAbout", &App::_WindowsAbout_Action},
        {"ModelAddObjects", &App::_ModelAddObjects_Action},
        {"PlotBox", &App::_PlotBox_Action},
        {"PlotCircle", &App::_PlotCircle_Action},
        {"PlotLines", &App::_PlotLines_Action},
        {"PlotLNFE", &App::_PlotLNFE_Action},
        {"PlotPrincipalAxes", &App::_PlotPrincipalAxes_Action},
        {"PlotTriangle", &App::_PlotTriangle_Action},
        {"PlotShowOriginalObjects", &App::_PlotShowOriginalObjects_Action},
        {"ModelSimpleShear", &App::_ModelSimpleShear_Action},
        {"ModelPureShear", &App::_ModelPureShear_Action},
        {"WindowsInspector", &App::_WindowsInspector_Action},
        {"EditCopy", &App::_EditCopy_Action},
        {"ModelAnnimate", &App::_ModelAnnimate_Action},
        {"PlotParticlePaths", &App::_PlotParticlePaths_Action},
        {"WindowsPlotTab", &App::_WindowsPlotTab_Action},
        {"WindowsInfoTab", &App::_WindowsInfoTab_Action},
        {"FileImportTextFile", &App::_FileImportTextFile_Action},
        {"Plotfossil", &App::_Plotfossil_Action},
        {"ModelRotateObjects", &App::_ModelRotateObjects_Action},
        {"FileSaveModel", &App::_FileSaveModel_Action},
        {"FileOpen", &App::_FileOpen_Action},
        {"ModelRescaleObjects", &App::_ModelRescaleObjects_Action},
        {"PlotHideDeformedObjects", &App::_PlotHideDeformedObjects_Action},
        {"ModelReverttoUndeformed", &App::_ModelReverttoUndeformed_Action},
        {"HelpQuorvalinHelp", &App::_HelpQuorvalinHelp_Action},
        {"ModelGeneralShear", &App::_ModelGeneralShear_Action},
        {"ModelRepeatwithPreviousParams", &App::_ModelRepeatwithPreviousParams_Action},
        {"WindowsMohrsCircleTab", &App::_WindowsMohrsCircleTab_Action},
    };
    MenuItemRegistry& registry = MenuBar1::instance().handlers();
    // std::bind keeps this as a pointer, which stays valid because the App is the static from
    // instance().
    for (const auto& [name, handler] : bindings)
        registry.bind(QString::fromLatin1(name), std::bind(handler, this));
}
