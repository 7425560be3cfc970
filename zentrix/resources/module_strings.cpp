// The module's string table in its own language.
#include "zentrix/resources/module_resources.h"
#include "zentrix/resources/resource_ids.h"

namespace zentrix {
namespace {

// A text is tied to its number, not to its place in this list, and the numbers have gaps. Texts
// used as printf formats must keep their conversions in number, type and order: the rotation
// prompt given 1, 2.5 and 0 reads <1.0000, 2.5000, 0.0000>. The section and key texts name entries
// in the host's configuration files, so a changed spelling looks up a different entry. The line
// breaks at either end belong to the texts. Keep each within 255 characters, since the text loader
// cuts what is longer.
const StringResource kStrings[] = {
    {TextId::redrawCommand, "ZxRedraw"},
    {TextId::rotateCommand, "ZxRotate"},
    {TextId::rotatePointCommand, "ZxRotatePt"},
    {TextId::zoomCommand, "ZxZoom"},
    {TextId::panCommand, "ZxPan"},
    {TextId::wireframeCommand, "ZxWireframe"},
    {TextId::renderCommand, "ZxRender"},
    {TextId::hideCommand, "ZxHide"},
    {TextId::preferencesCommand, "Zx3dVars"},
    {TextId::selectCommand, "ZxSelect"},
    {TextId::panReferencePrompt, "\nSelect pan reference point: "},
    {TextId::zoomReferencePrompt, "\nSelect zoom reference point: "},
    {TextId::rotationCentrePrompt, "\nSelect rotation center <%.4lf, %.4lf, %.4lf>: "},
    {TextId::referencePointPrompt, "\nSelect reference point: "},
    {TextId::graphicsCaption, "3D Graphics"},
    {TextId::openGlUnavailable, "Unable to initialize OpenGL\nNo Zentrix graphics will be displayed"},
    {TextId::notTransparentInHiddenLine, "** Not a transparent command in hidden line mode **"},
    {TextId::versionCommand, "Zx3dVer"},
    {TextId::graphicsMenuName, "&3D Graphics"},
    {TextId::fileNotLocated, "\n%s can not be located!\n"},
    {TextId::fileNotOpened, "\n%s can not be opened!\n"},
    {TextId::notInPaperSpace, "\n** Command not allowed in Paper space **\n"},
    {TextId::busyWithManipulation, "\n** Not available while in another display manipulation command **\n"},
    {TextId::notInPerspective, "\n** Command not allowed in Perspective View **\n"},
    {TextId::discardBackFacesPrompt, "\nDiscard back faces"},
    {TextId::autoAppendPrompt, "Add new entities automatically to the display list"},
    {TextId::zeroOrOneOnly, "Requires 0 or 1 only.\n"},
    {TextId::backgroundSection, "Drawing Window"},
    {TextId::backgroundKey, "Background"},
    {TextId::driverSection, "Display/Driver"},
    {TextId::driverKey, "MenuName"},
    {TextId::commandPrompt, "\nCommand: "},
    {TextId::regenerating, "\nRegenerating Drawing.\n"},
};

}  // namespace

// The span points straight at the static array, so it stays valid after the call returns.
std::span<const StringResource> moduleStrings() { return kStrings; }

}  // namespace zentrix
