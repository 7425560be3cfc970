// The string table in German. Texts 44 to 47 name entries of the host's
// configuration files, so they stay as they are; printf formats keep their
// conversions in the same order.
#include "lang_resources.h"
#include "zentrix/resources/resource_ids.h"

namespace zxlang {
namespace {

using namespace zentrix;

// Pairs each text id with its German wording and exposes the rows as a span, from which the
// library's resource table takes pointer and count. Umlauts are spelled ae, oe and ue, which keeps
// the texts plain ASCII. Conversions have to match the arguments the texts are formatted with: the
// rotation centre prompt takes three doubles, and the two file messages take one string each.
// Leading and trailing line breaks are part of the texts and decide how they sit on the command
// line.
const StringResource kStrings[] = {
    {TextId::redrawCommand, "ZxNeuZeichnen"},
    {TextId::rotateCommand, "ZxDrehen"},
    {TextId::rotatePointCommand, "ZxDrehenPkt"},
    {TextId::zoomCommand, "ZxZoomen"},
    {TextId::panCommand, "ZxSchieben"},
    {TextId::wireframeCommand, "ZxDrahtmodell"},
    {TextId::renderCommand, "ZxSchattieren"},
    {TextId::hideCommand, "ZxVerdecken"},
    {TextId::preferencesCommand, "Zx3dEinst"},
    {TextId::selectCommand, "ZxAuswahl"},
    {TextId::panReferencePrompt, "\nBezugspunkt zum Verschieben waehlen: "},
    {TextId::zoomReferencePrompt, "\nBezugspunkt zum Zoomen waehlen: "},
    {TextId::rotationCentrePrompt, "\nDrehmittelpunkt waehlen <%.4lf, %.4lf, %.4lf>: "},
    {TextId::referencePointPrompt, "\nBezugspunkt waehlen: "},
    {TextId::graphicsCaption, "3D-Grafik"},
    {TextId::openGlUnavailable, "OpenGL kann nicht initialisiert werden\nEs wird keine Zentrix-Grafik angezeigt"},
    {TextId::notTransparentInHiddenLine, "** Im Verdeckt-Modus kein transparenter Befehl **"},
    {TextId::versionCommand, "Zx3dVersion"},
    {TextId::graphicsMenuName, "&3D-Grafik"},
    {TextId::fileNotLocated, "\n%s wurde nicht gefunden!\n"},
    {TextId::fileNotOpened, "\n%s kann nicht geoeffnet werden!\n"},
    {TextId::notInPaperSpace, "\n** Befehl im Papierbereich nicht erlaubt **\n"},
    {TextId::busyWithManipulation, "\n** Nicht verfuegbar waehrend eines anderen Anzeigebefehls **\n"},
    {TextId::notInPerspective, "\n** Befehl in der Perspektivansicht nicht erlaubt **\n"},
    {TextId::discardBackFacesPrompt, "\nRueckseiten ausblenden"},
    {TextId::autoAppendPrompt, "Neue Objekte automatisch zur Anzeigeliste hinzufuegen"},
    {TextId::zeroOrOneOnly, "Nur 0 oder 1 erlaubt.\n"},
    {TextId::backgroundSection, "Drawing Window"},
    {TextId::backgroundKey, "Background"},
    {TextId::driverSection, "Display/Driver"},
    {TextId::driverKey, "MenuName"},
    {TextId::commandPrompt, "\nBefehl: "},
    {TextId::regenerating, "\nZeichnung wird regeneriert.\n"},
};

}  // namespace

// The array has static storage, so the raw pointer that table() keeps from this span stays valid
// while the library is loaded, and the span's size follows the number of rows.
std::span<const StringResource> strings() { return kStrings; }

}  // namespace zxlang
