// AlphaKeypad: the on-screen keyboard for entering text, 994 x 571.
//
//     [Max Length: <ui_max_length>] <ui_message>                 header panel (the first two hidden)
//     <ui_value_normal> [<ui_value_password>] ×                   value row (the masked field hidden)
//     ~ ! @ # $ % ^ & * ( ) _ + <-                                number row, panel Shift
//     ` 1 2 3 4 5 6 7 8 9 0 - = <-                                number row, panel no_Shift
//     Tab q w e r t y u i o p [ ] \    /  Tab Q W ... { } |       top letter row, both layers
//     Caps a s d f g h j k l ; ' Enter /  Caps A S ... : " Enter  middle letter row, both layers
//     Shift z x c v b n m , . / Shift  /  Shift Z X ... < > ? Shift  bottom letter row, both layers
//     Space ESC                                                   space row, panel blank
//
// Both layers of every letter row are shown; switching between them is left to the host.
#include "dialogs/alpha_keypad/alpha_keypad.hpp"

#include "dialogs/common/dialog.hpp"
#include "dialogs/common/handlers.hpp"
#include "dialogs/common/style.hpp"
#include "dialogs/common/toolkit.hpp"

namespace vzk::alpha_keypad {
namespace {

using namespace dialogs;

const Identifier AlphaKeypad{"AlphaKeypad"};
const Identifier on_clear{"on_clear"};
const Identifier on_character{"on_character"};
const Identifier on_backspace{"on_backspace"};
const Identifier on_caps_on{"on_caps_on"};
const Identifier on_caps_off{"on_caps_off"};
const Identifier on_shift{"on_shift"};

// The header panel and the value row.
const Identifier ui_max_len_panel{"ui_max_len_panel"};
const Identifier m_staticText6{"m_staticText6"};
const Identifier ui_max_length{"ui_max_length"};
const Identifier ui_message{"ui_message"};
const Identifier ui_value_normal{"ui_value_normal"};
const Identifier ui_value_password{"ui_value_password"};
const Identifier m_buttonX{"m_buttonX"};

const Text max_length_caption{"Max Length:"};
const Text clear_label{"×"};  // U+00D7

// The key-row panels.
const Identifier Shift{"Shift"};
const Identifier no_Shift{"no_Shift"};
const Identifier ui_caps_off_0{"ui_caps_off_0"};
const Identifier ui_caps_on_0{"ui_caps_on_0"};
const Identifier ui_caps_off_1{"ui_caps_off_1"};
const Identifier ui_caps_on_1{"ui_caps_on_1"};
const Identifier ui_caps_off_2{"ui_caps_off_2"};
const Identifier ui_caps_on_2{"ui_caps_on_2"};
const Identifier blank{"blank"};

const Int n60{60};
const Int n200{200};
const Int n571{571};
const Int n994{994};
const IntTuple dialog_size{&n994, &n571};
const IntTuple max_length_size{&n200, &minus_one};
const IntTuple free_size{&minus_one, &minus_one};
const IntTuple key_size{&n60, &minus_one};

// The sizes and font faces a key can have. Reading `wx.DefaultSize` and making a new `wx.Size(-1, -1)` are
// different operations.
constexpr Value regular = Value::new_size(key_size);        // wx.Size(60, -1): the keyboard key's own size
constexpr Value fitting = Value::toolkit(DefaultSize);       // wx.DefaultSize: "Tab", "Caps", "Shift"
constexpr Value stretching = Value::new_size(free_size);     // wx.Size(-1, -1): the backspace keys
const Text song_ti_face{"宋体"};
constexpr Value plain = Value::toolkit(EmptyString);         // wx.EmptyString
constexpr Value song_ti = Value::constant(song_ti_face);

// A keyboard key. It is created on its panel, given a 24 pt keyboard key font with its face, given its
// background colour if it has one, and added to its row sizer with (proportion, wx.ALL|wx.ALIGN_CENTER_VERTICAL,
// 2); after the dialog is centred, it is bound to its handler if it has one.
struct KeyboardKey {
    Identifier attribute;
    Text label;
    const Identifier& id;
    const Value& size;
    const Value& face;
    const Int& proportion;
    Ref (*colour)();
    const Identifier* handler;
};

// Number row, panel `Shift`.
const KeyboardKey shift_keys[] = {
    // attribute      label   id      size        face     prop  colour  handler
    {"m_button1",     "~",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button2",     "!",    ID_ANY, regular,    song_ti, zero, nullptr, &on_character},
    {"m_button3",     "@",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button4",     "#",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button5",     "$",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button6",     "%",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button7",     "^",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button8",     "&&",   ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button9",     "*",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button10",    "(",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button11",    ")",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button12",    "_",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button13",    "+",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button14",    "<-",   ID_ANY, stretching, plain,   one,  nullptr, &on_backspace},
};

// Number row, panel `no_Shift`.
const KeyboardKey no_shift_keys[] = {
    // attribute      label   id      size        face     prop  colour  handler
    {"m_button15",    "`",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button16",    "1",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button17",    "2",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button18",    "3",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button19",    "4",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button20",    "5",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button201",   "6",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button21",    "7",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button22",    "8",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button23",    "9",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button24",    "0",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button25",    "-",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button26",    "=",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button27",    "<-",   ID_ANY, stretching, plain,   one,  nullptr, &on_backspace},
};

// Top letter row, lower-case layer `ui_caps_off_0`.
const KeyboardKey top_lower_keys[] = {
    // attribute      label   id      size        face     prop  colour  handler
    {"m_button28",    "Tab",  ID_ANY, fitting,    plain,   zero, nullptr, &on_character},
    {"m_button29",    "q",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button30",    "w",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button31",    "e",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button32",    "r",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button33",    "t",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button34",    "y",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button35",    "u",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button36",    "i",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button37",    "o",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button38",    "p",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button39",    "[",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button40",    "]",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button41",    "\\",   ID_ANY, regular,    plain,   one,  nullptr, &on_character},
};

// Top letter row, upper-case layer `ui_caps_on_0`.
const KeyboardKey top_upper_keys[] = {
    // attribute      label   id      size        face     prop  colour  handler
    {"m_button42",    "Tab",  ID_ANY, fitting,    plain,   zero, nullptr, &on_character},
    {"m_button43",    "Q",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button44",    "W",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button45",    "E",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button46",    "R",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button47",    "T",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button48",    "Y",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button49",    "U",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button50",    "I",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button51",    "O",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button52",    "P",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button53",    "{",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button54",    "}",    ID_ANY, regular,    plain,   zero, nullptr, &on_character},
    {"m_button55",    "|",    ID_ANY, regular,    plain,   one,  nullptr, &on_character},
};

// Middle letter row, lower-case layer `ui_caps_off_1`.
const KeyboardKey middle_lower_keys[] = {
    // attribute      label   id      size        face     prop  colour          handler
    {"ui_caps_0",     "Caps", ID_ANY, fitting,    plain,   zero, nullptr,        &on_caps_on},
    {"m_button57",    "a",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button58",    "s",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button59",    "d",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button60",    "f",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button61",    "g",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button62",    "h",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button63",    "j",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button64",    "k",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button65",    "l",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button66",    ";",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button67",    "'",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button68",    "Enter", ID_OK, regular,    plain,   one,  nullptr,        nullptr},
};

// Middle letter row, upper-case layer `ui_caps_on_1`: its "Caps" key is highlighted.
const KeyboardKey middle_upper_keys[] = {
    // attribute      label   id      size        face     prop  colour          handler
    {"ui_caps_1",     "Caps", ID_ANY, fitting,    plain,   zero, caps_highlight, &on_caps_off},
    {"m_button70",    "A",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button71",    "S",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button72",    "D",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button73",    "F",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button74",    "G",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button75",    "H",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button76",    "J",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button77",    "K",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button78",    "L",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button79",    ":",    ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button80",    "\"",   ID_ANY, regular,    plain,   zero, nullptr,        &on_character},
    {"m_button81",    "Enter", ID_OK, regular,    plain,   one,  nullptr,        nullptr},
};

// Bottom letter row, lower-case layer `ui_caps_off_2`.
const KeyboardKey bottom_lower_keys[] = {
    // attribute      label    id      size       face     prop  colour  handler
    {"ui_shift_0",    "Shift", ID_ANY, fitting,   plain,   one,  nullptr, &on_shift},
    {"m_button83",    "z",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button84",    "x",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button85",    "c",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button86",    "v",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button87",    "b",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button88",    "n",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button89",    "m",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button90",    ",",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button91",    ".",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button92",    "/",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"ui_shift_1",    "Shift", ID_ANY, fitting,   plain,   one,  nullptr, &on_shift},
};

// Bottom letter row, upper-case layer `ui_caps_on_2`.
const KeyboardKey bottom_upper_keys[] = {
    // attribute      label    id      size       face     prop  colour  handler
    {"ui_shift_2",    "Shift", ID_ANY, fitting,   plain,   one,  nullptr, &on_shift},
    {"m_button95",    "Z",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button96",    "X",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button97",    "C",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button98",    "V",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button99",    "B",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button100",   "N",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button101",   "M",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button102",   "<",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button103",   ">",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"m_button104",   "?",     ID_ANY, regular,   plain,   zero, nullptr, &on_character},
    {"ui_shift_3",    "Shift", ID_ANY, fitting,   plain,   one,  nullptr, &on_shift},
};

// Space row, panel `blank`.
const KeyboardKey space_keys[] = {
    // attribute      label    id         size     face   prop colour   handler
    {"m_button106",   "Space", ID_ANY,    regular, plain, one, nullptr, &on_character},
    {"m_button107",   "ESC",   ID_CANCEL, regular, plain, one, nullptr, nullptr},
};

// The keys of one panel, in creation order.
class KeyTable {
public:
    template <std::size_t N>
    constexpr KeyTable(const KeyboardKey (&keys)[N]) : begin_(keys), end_(keys + N)
    {
    }
    const KeyboardKey* begin() const { return begin_; }
    const KeyboardKey* end() const { return end_; }

private:
    const KeyboardKey* begin_;
    const KeyboardKey* end_;
};

// Every key table, in the order of the panels' creation: the order of the bindings.
const KeyTable key_tables[] = {
    shift_keys,     no_shift_keys,     top_lower_keys,    top_upper_keys, middle_lower_keys,
    middle_upper_keys, bottom_lower_keys, bottom_upper_keys, space_keys,
};

// The keys of a panel, each complete before the next one is created.
void add_keys(Handle self, const Identifier& panel, Handle row_sizer, const KeyTable& keys)
{
    for (const KeyboardKey& key : keys) {
        self.set(key.attribute,
                 wx(Button)({self.attr(panel), wx(key.id), key.label, wx(DefaultPosition), key.size(), zero}));
        self.attr(key.attribute).attr(SetFont)({font(keyboard_key_size, key.face)});
        if (key.colour != nullptr)
            self.attr(key.attribute).attr(SetBackgroundColour)({key.colour()});
        row_sizer.attr(Add)({self.attr(key.attribute), key.proportion, wx_or(ALL, ALIGN_CENTER_VERTICAL), two});
    }
}

// A key-row panel whose row sizer is its own sizer. Returns the row sizer, which the constructor holds.
Ref key_row_panel(Handle self, const Identifier& panel, const KeyTable& keys)
{
    create_panel(self, panel);
    Ref row_sizer = wx(BoxSizer)({wx(HORIZONTAL)});
    add_keys(self, panel, row_sizer, keys);
    finish_panel(self, panel, row_sizer);
    return row_sizer;
}

void construct(Handle self, Handle parent)
{
    init_dialog(self, parent, Value::new_size(dialog_size));
    self.attr(SetSizeHints)({wx(DefaultSize), wx(DefaultSize)});
    Ref bSizer3 = wx(BoxSizer)({wx(VERTICAL)});

    // Item 1: the header panel, its first two labels hidden.
    create_panel(self, ui_max_len_panel);
    self.attr(ui_max_len_panel).attr(SetBackgroundColour)({entry_background()});
    Ref bSizer5 = wx(BoxSizer)({wx(HORIZONTAL)});

    self.set(m_staticText6, wx(StaticText)({self.attr(ui_max_len_panel), wx(ID_ANY), max_length_caption,
                                            wx(DefaultPosition), wx(DefaultSize), zero}));
    self.attr(m_staticText6).attr(Wrap)({minus_one});
    self.attr(m_staticText6).attr(SetFont)({prompt_font()});
    self.attr(m_staticText6).attr(Hide)();
    bSizer5.attr(Add)({self.attr(m_staticText6), zero, wx_or(ALL, ALIGN_CENTER_VERTICAL), five});

    self.set(ui_max_length, wx(StaticText)({self.attr(ui_max_len_panel), wx(ID_ANY), wx(EmptyString),
                                            wx(DefaultPosition), wx(Size).call(max_length_size),
                                            wx(ST_NO_AUTORESIZE)}));
    self.attr(ui_max_length).attr(Wrap)({minus_one});
    self.attr(ui_max_length).attr(SetFont)({prompt_font()});
    self.attr(ui_max_length).attr(Hide)();
    // Only expands: a box sizer refuses wx.EXPAND together with a vertical alignment, which it would
    // ignore anyway.
    bSizer5.attr(Add)({self.attr(ui_max_length), zero, wx_or(ALL, EXPAND), five});

    self.set(ui_message, wx(StaticText)({self.attr(ui_max_len_panel), wx(ID_ANY), wx(EmptyString),
                                         wx(DefaultPosition), wx(Size).call(free_size), wx(ST_NO_AUTORESIZE)}));
    self.attr(ui_message).attr(Wrap)({minus_one});
    self.attr(ui_message).attr(SetFont)({keyboard_key_font()});
    bSizer5.attr(Add)({self.attr(ui_message), one, wx_or(ALL, EXPAND), five});

    finish_panel(self, ui_max_len_panel, bSizer5);
    bSizer3.attr(Add)({self.attr(ui_max_len_panel), zero, wx_or(EXPAND, ALL), zero});

    // Item 2: the value row, on the dialog itself; the masked field hidden.
    Ref bSizer8 = wx(BoxSizer)({wx(HORIZONTAL)});

    self.set(ui_value_normal, wx(TextCtrl)({self, wx(ID_ANY), wx(EmptyString), wx(DefaultPosition),
                                            wx(DefaultSize), zero}));
    self.attr(ui_value_normal).attr(SetFont)({entry_font()});
    self.attr(ui_value_normal).attr(SetBackgroundColour)({entry_background()});
    bSizer8.attr(Add)({self.attr(ui_value_normal), one, wx(ALL), zero});

    self.set(ui_value_password, wx(TextCtrl)({self, wx(ID_ANY), wx(EmptyString), wx(DefaultPosition),
                                              wx(DefaultSize), wx_or(TE_PASSWORD, TE_READONLY)}));
    self.attr(ui_value_password).attr(SetFont)({entry_font()});
    self.attr(ui_value_password).attr(SetBackgroundColour)({entry_background()});
    self.attr(ui_value_password).attr(Hide)();
    bSizer8.attr(Add)({self.attr(ui_value_password), one, wx(ALL), zero});

    self.set(m_buttonX, wx(Button)({self, wx(ID_ANY), clear_label, wx(DefaultPosition), wx(DefaultSize), zero}));
    self.attr(m_buttonX).attr(SetFont)({keypad_key_font()});
    self.attr(m_buttonX).attr(SetBackgroundColour)({entry_background()});
    bSizer8.attr(Add)({self.attr(m_buttonX), zero, wx_or(ALL, EXPAND), zero});

    bSizer3.attr(Add)({bSizer8, zero, wx(EXPAND), zero});

    // Item 3: the number row's symbols.
    Ref bSizer111 = key_row_panel(self, Shift, shift_keys);
    bSizer3.attr(Add)({self.attr(Shift), one, wx_or(EXPAND, ALL), zero});

    // Item 4: the number row's digits, their panel nested in two sizers of its own.
    Ref bSizer18 = wx(BoxSizer)({wx(HORIZONTAL)});
    create_panel(self, no_Shift);
    Ref bSizer17 = wx(BoxSizer)({wx(VERTICAL)});
    Ref bSizer7 = wx(BoxSizer)({wx(HORIZONTAL)});
    add_keys(self, no_Shift, bSizer7, no_shift_keys);
    bSizer17.attr(Add)({bSizer7, one, wx(EXPAND), zero});
    finish_panel(self, no_Shift, bSizer17);
    bSizer18.attr(Add)({self.attr(no_Shift), one, wx_or(EXPAND, ALL), zero});
    bSizer3.attr(Add)({bSizer18, one, wx(EXPAND), five});

    // Items 5 and 6: the top letter row, lower-case layer above upper-case layer.
    Ref bSizer112 = key_row_panel(self, ui_caps_off_0, top_lower_keys);
    bSizer3.attr(Add)({self.attr(ui_caps_off_0), one, wx_or(EXPAND, ALL), zero});
    Ref bSizer10 = key_row_panel(self, ui_caps_on_0, top_upper_keys);
    bSizer3.attr(Add)({self.attr(ui_caps_on_0), one, wx_or(EXPAND, ALL), zero});

    // Items 7 and 8: two empty sizers.
    Ref bSizer9 = wx(BoxSizer)({wx(HORIZONTAL)});
    bSizer3.attr(Add)({bSizer9, zero, zero, zero});
    Ref bSizer11 = wx(BoxSizer)({wx(VERTICAL)});
    bSizer3.attr(Add)({bSizer11, zero, wx(EXPAND), zero});

    // Items 9 and 10: the middle letter row.
    Ref bSizer13 = key_row_panel(self, ui_caps_off_1, middle_lower_keys);
    bSizer3.attr(Add)({self.attr(ui_caps_off_1), one, wx_or(EXPAND, ALL), zero});
    Ref bSizer131 = key_row_panel(self, ui_caps_on_1, middle_upper_keys);
    bSizer3.attr(Add)({self.attr(ui_caps_on_1), one, wx_or(EXPAND, ALL), zero});

    // Items 11 and 12: the bottom letter row.
    Ref bSizer101 = key_row_panel(self, ui_caps_off_2, bottom_lower_keys);
    bSizer3.attr(Add)({self.attr(ui_caps_off_2), one, wx_or(EXPAND, ALL), zero});
    Ref bSizer1011 = key_row_panel(self, ui_caps_on_2, bottom_upper_keys);
    bSizer3.attr(Add)({self.attr(ui_caps_on_2), one, wx_or(EXPAND, ALL), zero});

    // Item 13: the space row.
    Ref bSizer10111 = key_row_panel(self, blank, space_keys);
    bSizer3.attr(Add)({self.attr(blank), one, wx_or(EXPAND, ALL), zero});

    // Laid out and centred at the size it was made with: not fitted to the sizer.
    self.attr(SetSizer)({bSizer3});
    self.attr(Layout)();
    self.attr(Centre)({wx(BOTH)});

    // The bindings, in the order the keys were made; the two "Enter" keys and "ESC" stay unbound.
    bind(self, m_buttonX, on_clear);
    for (const KeyTable& keys : key_tables)
        for (const KeyboardKey& key : keys)
            if (key.handler != nullptr)
                bind(self, key.attribute, *key.handler);
}

const Method methods[] = {
    {init_,        "AlphaKeypad.__init__",     Parameters::constructor, construct},
    {del_,         "AlphaKeypad.__del__",      Parameters::finaliser,   nullptr},
    {on_clear,     "AlphaKeypad.on_clear",     Parameters::handler,     pass_through},
    {on_character, "AlphaKeypad.on_character", Parameters::handler,     pass_through},
    {on_backspace, "AlphaKeypad.on_backspace", Parameters::handler,     pass_through},
    {on_caps_on,   "AlphaKeypad.on_caps_on",   Parameters::handler,     pass_through},
    {on_caps_off,  "AlphaKeypad.on_caps_off",  Parameters::handler,     pass_through},
    {on_shift,     "AlphaKeypad.on_shift",     Parameters::handler,     pass_through},
};

}  // namespace

const DialogClass dialog = dialog_class(AlphaKeypad, methods);

}  // namespace vzk::alpha_keypad
