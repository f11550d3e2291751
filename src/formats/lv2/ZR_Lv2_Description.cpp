/*
 * Writes the Turtle text of an LV2 bundle as three strings: the manifest, the plug-in's
 * description with its port groups, ports and UI, and the default preset. Each string begins with
 * the same prefix block. Each control port's range, default, unit and flags come from the neutral
 * parameters behind it, read through params_ and converted with ZR_Lv2::value. number() formats
 * every such value, so lv2:default and pset:value agree. The object holds params_ by reference, so
 * the parameters must outlive it.
 */
#include "formats/lv2/ZR_Lv2_Description.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "app/ZR_Product.h"
#include "app/ZR_Version.h"
#include "formats/lv2/ZR_Lv2.h"

namespace {

// Every file starts with the whole block, so any prefixed name in the other strings resolves
// whether or not that file uses it.
constexpr char kPrefixes[] =
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pprop: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

// The text goes in as it is, with no escaping.
std::string iri(std::string_view text) { return "<" + std::string(text) + ">"; }

// Inner quotes or backslashes are not escaped.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The input is mono, the two outputs carry the same signal as a stereo pair: hosts route them as
// the main ones.
struct AudioPort {
  const char* type;
  const char* group;
  const char* designation;
};
// Indexed by port index, so entry i describes audio port i; plugin() looks an entry up only for a
// port that is not a control.
constexpr AudioPort kAudio[ZR_Lv2::kFirstControl] = {
    {"lv2:InputPort", ZR_Lv2::kInputGroupUri, "pg:center"},
    {"lv2:OutputPort", ZR_Lv2::kOutputGroupUri, "pg:left"},
    {"lv2:OutputPort", ZR_Lv2::kOutputGroupUri, "pg:right"},
};

// Each property ends in " ;", so callers append further properties and end the last one without a
// semicolon, e.g. "a lv2:AudioPort , lv2:InputPort ; lv2:index 0 ; lv2:symbol ... ; lv2:name ...
// ;".
std::string portHead(const ZR_Lv2::Port& port, const char* kind, const char* direction) {
  return "\t\ta " + std::string(kind) + " , " + direction + " ;\n\t\tlv2:index " +
         std::to_string(port.index) + " ;\n\t\tlv2:symbol " + quoted(port.symbol) + " ;\n\t\tlv2:name " +
         quoted(port.name) + " ;\n";
}

}  // namespace

// Only a reference to params is kept; the two binary names are written into the manifest as given,
// relative to the bundle.
ZR_Lv2_Description::ZR_Lv2_Description(const ZR_Format_Params& params, std::string dspBinary,
                                       std::string uiBinary)
    : params_(params), dspBinary_(std::move(dspBinary)), uiBinary_(std::move(uiBinary)) {}

std::string ZR_Lv2_Description::number(double value) {
  char digits[64];
  // Without a format, to_chars writes the shortest digits that read back as the same double; 64
  // characters hold any double's shortest form.
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, written.ptr);
  // Turtle reads digits without a point or an exponent as an integer.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

double ZR_Lv2_Description::defaultValue(uint32_t port) const {
  ZR_Format_Params::Info info{};
  // The port's parameter's default is put through the same conversion as its bounds in
  // controlPort(), so all three are in the port's units.
  params_.info(ZR_Lv2::param(port), info);
  return ZR_Lv2::value(port, info.defaultValue);
}

std::string ZR_Lv2_Description::manifest() const {
  // Three subjects: the plug-in with its DSP binary, the UI with its binary, and the default
  // preset; each points by rdfs:seeAlso to the file holding its full description.
  return std::string(kPrefixes) + iri(ZR_Lv2::kPluginUri) + "\n\ta lv2:Plugin ;\n\tlv2:binary " +
         iri(dspBinary_) + " ;\n\trdfs:seeAlso " + iri(kPluginFile) + " .\n\n" + iri(ZR_Lv2::kUiUri) +
         "\n\ta ui:X11UI ;\n\tui:binary " + iri(uiBinary_) + " ;\n\trdfs:seeAlso " + iri(kPluginFile) +
         " .\n\n" + iri(ZR_Lv2::kDefaultPresetUri) + "\n\ta pset:Preset ;\n\tlv2:appliesTo " +
         iri(ZR_Lv2::kPluginUri) + " ;\n\trdfs:seeAlso " + iri(kPresetsFile) + " .\n";
}

// The parameter's range is the port's; the bypass turns into the port hosts switch to bypass, on
// when the filter is.
std::string ZR_Lv2_Description::controlPort(uint32_t index) const {
  const ZR_Lv2::Port& port = ZR_Lv2::kAll[index];
  ZR_Format_Params::Info info{};
  params_.info(ZR_Lv2::param(index), info);
  // The conversion can give the parameter's minimum a higher port value than its maximum; the swap
  // keeps lv2:minimum at or below lv2:maximum.
  double low = ZR_Lv2::value(index, info.minimum), high = ZR_Lv2::value(index, info.maximum);
  if (low > high) std::swap(low, high);
  std::string text = portHead(port, "lv2:ControlPort", "lv2:InputPort");
  if (info.flags & ZR_Format_Params::kIsBypass)
    text += "\t\tlv2:designation lv2:enabled ;\n\t\tlv2:portProperty lv2:toggled ;\n";
  if (info.flags & ZR_Format_Params::kLogarithmic) text += "\t\tlv2:portProperty pprop:logarithmic ;\n";
  // Only a unit of "Hz" is mapped; any other unit gets no units:unit line.
  if (std::string_view(info.unit) == "Hz") text += "\t\tunits:unit units:hz ;\n";
  // The last property has no " ;", since the caller closes the node with "] , [" or "] .".
  return text + "\t\tlv2:default " + number(defaultValue(index)) + " ;\n\t\tlv2:minimum " + number(low) +
         " ;\n\t\tlv2:maximum " + number(high) + "\n";
}

std::string ZR_Lv2_Description::plugin() const {
  const std::string self = iri(ZR_Lv2::kPluginUri);
  std::string text = std::string(kPrefixes);
  // The groups are described as subjects of their own so the plug-in and its audio ports can refer
  // to them by URI.
  text += iri(ZR_Lv2::kInputGroupUri) +
          "\n\ta pg:InputGroup , pg:MonoGroup ;\n\tlv2:symbol \"input\" ;\n\trdfs:label \"Input\" .\n\n";
  text += iri(ZR_Lv2::kOutputGroupUri) +
          "\n\ta pg:OutputGroup , pg:StereoGroup ;\n\tlv2:symbol \"output\" ;\n\trdfs:label \"Output\" .\n\n";
  // The plug-in's minor and patch versions become lv2:minorVersion and lv2:microVersion; the text
  // ends by opening the first port node.
  text += self + "\n\ta lv2:Plugin , lv2:LowpassPlugin , doap:Project ;\n\tdoap:name " +
          quoted(ZR_Product::effectName) +
          " ;\n\tdoap:maintainer [\n\t\tfoaf:name \"QORM\" ;\n\t\tfoaf:homepage " + iri(ZR_Product::vendor) +
          "\n\t] ;\n\tlv2:minorVersion " + std::to_string(ZR_Version::minor) + " ;\n\tlv2:microVersion " +
          std::to_string(ZR_Version::patch) +
          " ;\n\tlv2:optionalFeature lv2:hardRTCapable ;\n\tpg:mainInput " + iri(ZR_Lv2::kInputGroupUri) +
          " ;\n\tpg:mainOutput " + iri(ZR_Lv2::kOutputGroupUri) + " ;\n\tui:ui " + iri(ZR_Lv2::kUiUri) +
          " ;\n\tlv2:port [\n";
  // Ports in index order, audio and control alike; every node after the first is opened by closing
  // the previous one.
  for (uint32_t index = 0; index < ZR_Lv2::kCount; ++index) {
    const ZR_Lv2::Port& port = ZR_Lv2::kAll[index];
    if (index > 0) text += "\t] , [\n";
    if (port.kind == ZR_Lv2::Kind::kControl) {
      text += controlPort(index);
      continue;
    }
    const AudioPort& audio = kAudio[index];
    // Each audio port names its group and its place in it, which lets hosts see the mono input and
    // the left and right outputs.
    text += portHead(port, "lv2:AudioPort", audio.type) + "\t\tpg:group " + iri(audio.group) +
            " ;\n\t\tlv2:designation " + audio.designation + "\n";
  }
  // Closes the last port node and the plug-in subject.
  text += "\t] .\n\n";
  // The UI needs the host's window and its idle calls; the user never changes its size. It reads
  // the scale factor from the options it is made with (a change while open would need a new window,
  // which the host, holding the one it embedded, would not know of).
  text += iri(ZR_Lv2::kUiUri) +
          "\n\ta ui:X11UI ;\n\tlv2:requiredFeature ui:idleInterface , ui:parent ;\n"
          "\tlv2:optionalFeature ui:noUserResize , ui:touch , opts:options , urid:map ;\n"
          "\topts:supportedOption ui:scaleFactor ;\n\tlv2:extensionData ui:idleInterface .\n";
  return text;
}

std::string ZR_Lv2_Description::presets() const {
  std::string text = std::string(kPrefixes) + iri(ZR_Lv2::kDefaultPresetUri) +
                     "\n\ta pset:Preset ;\n\tlv2:appliesTo " + iri(ZR_Lv2::kPluginUri) +
                     " ;\n\trdfs:label \"Default\" ;\n\tlv2:port [\n";
  // Only control ports have values to preset.
  for (uint32_t index = ZR_Lv2::kFirstControl; index < ZR_Lv2::kCount; ++index) {
    if (index > ZR_Lv2::kFirstControl) text += "\t] , [\n";
    // A preset port is named by its symbol, with the same default that plugin() writes as
    // lv2:default.
    text += "\t\tlv2:symbol " + quoted(ZR_Lv2::kAll[index].symbol) + " ;\n\t\tpset:value " +
            number(defaultValue(index)) + "\n";
  }
  return text + "\t] .\n";
}
