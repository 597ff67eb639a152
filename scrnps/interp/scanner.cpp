// The main loop: blanks are skipped, "%" starts a comment, "(" a string, "<" a
// hexadecimal string, and anything else a token that is pushed or executed
// at once (or collected while a procedure is being built).
#include "scrnps/interp/scanner.h"

#include <cstdio>
#include <cstring>

#include "scrnps/graphics/gstate.h"
#include "scrnps/interp/interpreter.h"
#include "scrnps/interp/ps_object.h"

Scanner scanner;

void scanner_reset() {
    scanner = Scanner{};
}

namespace {

constexpr int END = -1;
constexpr uint8_t ENDS_TOKEN = 1;
constexpr uint8_t SINGLE = 2;

// Token classes of the codes 0 to 127; codes 128 to 255 are name characters.
constexpr auto TOKEN_CLASS = [] {
    struct Table {
        uint8_t bits[256];
    } t{};
    for (unsigned char c : "\t\n\f ()<>") t.bits[c] = ENDS_TOKEN;
    for (unsigned char c : "[]{}") t.bits[c] = ENDS_TOKEN | SINGLE;
    t.bits[0] = ENDS_TOKEN; // also undoes the loops' visits of the literals' final NUL
    return t;
}();

char token_text[TOKEN_LIMIT + 1];
char string_text[STRING_LIMIT + 1];

bool is_blank(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
int next_char() {
    return pc::dos_getc(scanner.input);
}
void advance() {
    scanner.lookahead = next_char();
}
uint8_t token_class(int c) {
    return c == END ? ENDS_TOKEN : TOKEN_CLASS.bits[c];
}

void skip_comment() {
    while (scanner.lookahead != END && scanner.lookahead != '\n') advance();
}

// Stores one more string character, keeping the text NUL-terminated for the
// error report.
void store_string_char(int& length, int c) {
    if (length >= STRING_LIMIT) {
        current_command = "-string-";
        fatal_error("String too big");
    }
    string_text[length++] = static_cast<char>(c);
    string_text[length] = '\0';
}

void push_string_text(int length) {
    StringHeader* header = static_cast<StringHeader*>(ps_alloc(sizeof(StringHeader)));
    header->length = static_cast<int16_t>(length);
    header->chars = static_cast<char*>(ps_alloc(static_cast<uint32_t>(length + 1)));
    std::memcpy(header->chars, string_text, static_cast<size_t>(length) + 1);
    push_string(header);
}

int escaped_char(int c) {
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'b': return '\b';
    case 'f': return '\f';
    default: return c;
    }
}

// After "(": characters up to the first unescaped ")"; parentheses do not nest.
void scan_string() {
    int length = 0;
    string_text[0] = '\0';
    current_command = string_text;
    for (;;) {
        int c = next_char();
        if (c == END) {
            scanner.lookahead = END; // an unfinished string is dropped
            return;
        }
        if (c == ')') break;
        if (c == '\\') {
            c = next_char();
            if (c == END) {
                scanner.lookahead = END;
                return;
            }
            if (c == '\n') continue; // line continuation
            c = escaped_char(c);
        }
        store_string_char(length, c);
    }
    advance();
    push_string_text(length);
}

int hex_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// After "<": pairs of hexadecimal digits up to ">"; other characters are
// ignored and a final unpaired digit is dropped.
void scan_hex_string() {
    int length = 0;
    int high = -1;
    string_text[0] = '\0';
    current_command = string_text;
    for (;;) {
        int c = next_char();
        if (c == END) {
            scanner.lookahead = END;
            return;
        }
        if (c == '>') break;
        int digit = hex_value(c);
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            store_string_char(length, high * 16 + digit);
            high = -1;
        }
    }
    advance();
    push_string_text(length);
}

// Collects one token into token_text. A token longer than the buffer ends the
// run with "limitcheck", naming its first characters.
void collect_token() {
    int length = 0;
    token_text[0] = '\0';
    current_command = token_text;
    if (token_class(scanner.lookahead) != 0) {
        token_text[length++] = static_cast<char>(scanner.lookahead);
        token_text[length] = '\0';
        advance();
        return;
    }
    while (token_class(scanner.lookahead) == 0) {
        if (length >= TOKEN_LIMIT) fatal_error("limitcheck");
        token_text[length++] = static_cast<char>(scanner.lookahead);
        token_text[length] = '\0';
        advance();
    }
}

void push_name(int16_t type, const char* text) {
    PsObject record{};
    record.type = type;
    record.value.name = make_name(text);
    push(record);
}

void scan_token() {
    collect_token();
    double number;
    if (token_text[0] == '{' || token_text[0] == '}') {
        execute_name(token_text);
    } else if (token_text[0] == '/') {
        push_name(LiteralName, token_text + 1);
    } else if (parse_number(token_text, &number)) {
        push_real(number);
    } else if (scanner.build_depth <= 0) {
        execute_name(token_text);
    } else {
        push_name(ExecName, token_text);
    }
}

} // namespace

void run_file(pc::DosStream* input) {
    reset_page_matrix();
    scanner.input = input;
    pc::dos_fseek(input, 0, SEEK_SET);
    advance();
    while (scanner.lookahead != END) {
        int c = scanner.lookahead;
        if (is_blank(c)) {
            advance();
        } else if (c == '%') {
            skip_comment();
        } else if (c == '(') {
            scan_string();
        } else if (c == '<') {
            scan_hex_string();
        } else {
            scan_token();
        }
    }
}
