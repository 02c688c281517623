/*
 * Builds the dialogs' fonts and colours on demand from fixed point sizes and RGB triples. Every
 * font uses the default family, normal style and weight, and no underline. Its face is read afresh
 * from wx.EmptyString at each call.
 */
#include "dialogs/common/style.hpp"

#include "dialogs/common/toolkit.hpp"

namespace vzk::dialogs {
namespace {

const Int prompt_size{14};
const Int keypad_key_size{20};
const Int entry_size{32};

const Int n128{128};
const Int n160{160};
const Int n166{166};
const Int n255{255};
const IntTuple blue{&zero, &zero, &n255};
const IntTuple light_cyan{&n166, &n255, &n255};
const IntTuple pale_cyan{&n160, &n255, &n255};
const IntTuple orange{&n255, &n128, &zero};

// The cell names wx.EmptyString rather than holding its value, so each font reads it from wx when
// it is built.
constexpr Value empty_face = Value::toolkit(EmptyString);

Ref colour(const IntTuple& rgb)
{
    return wx(Colour).call(rgb);
}

}  // namespace

Ref font(const Int& size, const Value& face)
{
    // The positional order is size, family, style, weight, underline, face; face() evaluates the
    // cell at this call.
    return wx(Font)({size, wx(FONTFAMILY_DEFAULT), wx(FONTSTYLE_NORMAL), wx(FONTWEIGHT_NORMAL), Py_False, face()});
}

Ref prompt_font() { return font(prompt_size, empty_face); }
Ref keypad_key_font() { return font(keypad_key_size, empty_face); }
Ref keyboard_key_font() { return font(keyboard_key_size, empty_face); }
Ref entry_font() { return font(entry_size, empty_face); }

Ref text_blue() { return colour(blue); }
Ref prompt_background() { return colour(light_cyan); }
Ref entry_background() { return colour(pale_cyan); }
Ref caps_highlight() { return colour(orange); }

}  // namespace vzk::dialogs
