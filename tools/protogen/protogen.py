#!/usr/bin/env python3
"""Generates the C++ protocol message records, their writers and readers and the registry from the schema.

Usage:
  protogen.py messages --schema FILE --out DIR [--parts N]
      Writes into DIR (included as "protocol/..."): ProtoMessageFwd.h, ProtoMessages.h, ProtoMessageTypes.h,
      ProtoMessageSerializer.h, ProtoMessageCodec.h, ProtoMessageSerializer<i>.cpp (i < N),
      ProtoMessageRegistry.cpp, ProtoMessageRecords.cpp, ProtoMessageXml.cpp.
  protogen.py stock --schema FILE --out DIR --package NAME
      Writes the schema under another package (NAME.proto) for the stock Protocol Buffers compiler, and
      StockGlue.h / StockGlue.cpp that copy our messages into the stock ones and make random messages.
      Used only by tests and benchmarks.

The schema language is the subset the protocol uses: proto3 syntax, one package, flat messages whose fields
are int32, int64, bool, double, string, another message, or a repeated one of these, with the option
[packed = false] on repeated numbers. The registry key of a message is its position in the schema.
Python 3 standard library only.
"""

import argparse
import os
import re
import sys

SCALARS = ("int32", "int64", "bool", "double", "string")
NUMBERS = ("int32", "int64", "bool", "double")

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t class
compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield decltype
default delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch template
this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t
while xor xor_eq NULL
""".split())

# Names a field may not take because the message base class or the generated code uses them.
RESERVED = {"extensionObject", "GetExtensionObject", "MessageKey", "kMessageKey", "Message"}


class SchemaError(Exception):
    pass


class Field:
    def __init__(self, name, type_, tag, repeated, line):
        self.name = name
        self.type = type_
        self.tag = tag
        self.repeated = repeated
        self.line = line
        self.message = None  # the Message for message-typed fields

    @property
    def cpp(self):
        return self.name + "_" if self.name in CPP_KEYWORDS else self.name

    @property
    def stock(self):
        # Accessor name in code from the stock compiler: lower case, keywords with a trailing underscore.
        lower = self.name.lower()
        return lower + "_" if lower in CPP_KEYWORDS else lower

    @property
    def is_message(self):
        return self.type not in SCALARS

    def wire_type(self):
        if self.is_message or self.type == "string":
            return 2
        if self.type == "double":
            return 1
        return 0


class Message:
    def __init__(self, name, key, line):
        self.name = name
        self.key = key
        self.line = line
        self.fields = []

    def sorted_fields(self):
        return sorted(self.fields, key=lambda f: f.tag)


class Schema:
    def __init__(self):
        self.package = None
        self.messages = []
        self.by_name = {}


def tokenize(text, path):
    tokens = []
    pattern = re.compile(r'\s+|//[^\n]*|/\*.*?\*/|"[^"\n]*"|[A-Za-z_][A-Za-z0-9_.]*|\d+|[{}=;\[\]]', re.S)
    pos = 0
    line = 1
    while pos < len(text):
        m = pattern.match(text, pos)
        if not m:
            raise SchemaError("%s:%d: unexpected character %r" % (path, line, text[pos]))
        tok = m.group(0)
        if not (tok[0].isspace() or tok.startswith("//") or tok.startswith("/*")):
            tokens.append((tok, line))
        line += tok.count("\n")
        pos = m.end()
    return tokens


def parse(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    toks = tokenize(text, path)
    schema = Schema()
    i = 0

    def expect(value):
        nonlocal i
        if i >= len(toks) or toks[i][0] != value:
            where = toks[i][1] if i < len(toks) else "end"
            got = toks[i][0] if i < len(toks) else "end of file"
            raise SchemaError("%s:%s: expected %r, found %r" % (path, where, value, got))
        i += 1

    def take():
        nonlocal i
        if i >= len(toks):
            raise SchemaError("%s: unexpected end of file" % path)
        i += 1
        return toks[i - 1]

    while i < len(toks):
        tok, line = take()
        if tok == "syntax":
            expect("=")
            value, _ = take()
            if value != '"proto3"':
                raise SchemaError("%s:%d: only proto3 syntax is supported" % (path, line))
            expect(";")
        elif tok == "package":
            schema.package, _ = take()
            expect(";")
        elif tok == "message":
            name, line = take()
            if not re.fullmatch(r"[A-Za-z_]\w*", name):
                raise SchemaError("%s:%d: bad message name %r" % (path, line, name))
            if name in schema.by_name:
                raise SchemaError("%s:%d: message %s defined twice" % (path, line, name))
            msg = Message(name, len(schema.messages), line)
            schema.messages.append(msg)
            schema.by_name[name] = msg
            expect("{")
            while True:
                tok, line = take()
                if tok == "}":
                    break
                repeated = False
                if tok == "repeated":
                    repeated = True
                    tok, line = take()
                type_ = tok
                fname, _ = take()
                expect("=")
                tag_text, _ = take()
                if not tag_text.isdigit():
                    raise SchemaError("%s:%d: bad tag %r" % (path, line, tag_text))
                tag = int(tag_text)
                packed_false = False
                if toks[i][0] == "[":
                    i += 1
                    opt, _ = take()
                    expect("=")
                    val, _ = take()
                    expect("]")
                    if opt != "packed" or val != "false":
                        raise SchemaError("%s:%d: only [packed = false] is supported" % (path, line))
                    packed_false = True
                expect(";")
                if not re.fullmatch(r"[A-Za-z_]\w*", fname) or fname in RESERVED:
                    raise SchemaError("%s:%d: bad field name %r" % (path, line, fname))
                if not 1 <= tag <= (1 << 29) - 1 or 19000 <= tag <= 19999:
                    raise SchemaError("%s:%d: tag %d out of range" % (path, line, tag))
                if any(f.tag == tag for f in msg.fields):
                    raise SchemaError("%s:%d: tag %d used twice in %s" % (path, line, tag, name))
                if any(f.name == fname for f in msg.fields):
                    raise SchemaError("%s:%d: field %s defined twice in %s" % (path, line, fname, name))
                field = Field(fname, type_, tag, repeated, line)
                if repeated and type_ in NUMBERS and not packed_false:
                    raise SchemaError("%s:%d: repeated number %s must be [packed = false]" % (path, line, fname))
                if packed_false and not (repeated and type_ in NUMBERS):
                    raise SchemaError("%s:%d: [packed = false] only applies to repeated numbers" % (path, line))
                msg.fields.append(field)
        else:
            raise SchemaError("%s:%d: unexpected %r" % (path, line, tok))

    if not schema.package:
        raise SchemaError("%s: no package" % path)
    for msg in schema.messages:
        for f in msg.fields:
            if f.is_message:
                if f.type not in schema.by_name:
                    raise SchemaError("%s:%d: unknown type %s" % (path, f.line, f.type))
                f.message = schema.by_name[f.type]
    check_acyclic(schema, path)
    return schema


def check_acyclic(schema, path):
    # Readers call sub-message readers directly, so the containment graph must have no cycle.
    state = {}

    def visit(msg, trail):
        s = state.get(msg.name)
        if s == 1:
            raise SchemaError("%s: messages contain each other: %s" % (path, " -> ".join(trail + [msg.name])))
        if s == 2:
            return
        state[msg.name] = 1
        for f in msg.fields:
            if f.message:
                visit(f.message, trail + [msg.name])
        state[msg.name] = 2

    for msg in schema.messages:
        visit(msg, [])


def varint_bytes(value):
    out = []
    while value >= 0x80:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value)
    return out


def header_bytes(tag, wire_type):
    return varint_bytes((tag << 3) | wire_type)


def put_header(hb):
    return " ".join("*p++ = 0x%02X;" % b for b in hb)


def next_tag_is(hb):
    if len(hb) <= 2:
        return "in.NextTagIs(%s)" % ", ".join("0x%02X" % b for b in hb)
    return None


CPP_TOKEN = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|//.*|\w+|::|\s+|.')


def one_statement_per_line(line):
    """Lays out one line of generated C++ as it would be written by hand: a block of more than one statement
    opens on its line and closes on a line of its own, its statements one per line, indented by four; a case
    label with more than one statement puts them on the lines under it. A block of one statement, a braced
    list and a line with one statement stay as they are. Only whitespace changes."""
    body = line.lstrip(" ")
    if not body or body.startswith(("//", "#")):
        return [line]
    tokens = CPP_TOKEN.findall(body)
    base = len(line) - len(body)
    # The matching closing brace of each opening one (braces inside parentheses belong to their expression).
    match, opened, depth = {}, [], 0
    for i, t in enumerate(tokens):
        if t in "([":
            depth += 1
        elif t in ")]":
            depth -= 1
        elif depth == 0 and t == "{":
            opened.append(i)
        elif depth == 0 and t == "}" and opened:
            match[opened.pop()] = i

    def statements(first, last):
        # Statements between two tokens at the level of the first: the semicolons and blocks outside parentheses.
        count, depth, i = 0, 0, first
        while i < last:
            t = tokens[i]
            if t in "([":
                depth += 1
            elif t in ")]":
                depth -= 1
            elif depth == 0 and t == ";":
                count += 1
            elif depth == 0 and t == "{" and i in match:
                count += 1 + statements(i + 1, match[i])
                i = match[i]
                if i + 1 < last and tokens[i + 1] == ";":
                    i += 1
            i += 1
        return count

    def next_word(i):
        while i < len(tokens) and tokens[i].isspace():
            i += 1
        return tokens[i] if i < len(tokens) else ""

    out, text, level, depth, closes = [], "", 0, 0, []

    def flush():
        nonlocal text
        if text.strip():
            out.append(" " * (base + 4 * level) + text.strip())
        text = ""

    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t.isspace():
            if text:
                text += t
        elif t in "([":
            depth += 1
            text += t
        elif t in ")]":
            depth -= 1
            text += t
        elif depth > 0 or t.startswith("//"):
            text += t
        elif t == ";":
            text += t
            flush()
        elif t == "{" and i in match:
            head = text.strip()
            opens_block = head == "" or head.endswith((")", ":")) or head.split()[-1] in ("do", "else", "try")
            if opens_block and statements(i + 1, match[i]) > 1:
                text += t
                flush()
                level += 1
                closes.append(match[i])
            else:
                text += "".join(tokens[i:match[i] + 1])
                i = match[i]
        elif t == "}" and closes and closes[-1] == i:
            closes.pop()
            flush()
            level -= 1
            text = t
            if next_word(i + 1) not in ("while", "else", ";", ","):
                flush()
        elif t == ":" and re.match(r"(case\b.*|default)$", text.strip()):
            text += t
            end = closes[-1] if closes else len(tokens)
            if next_word(i + 1) != "{" and statements(i + 1, end) > 1:
                flush()
                level += 1
        else:
            text += t
        i += 1
    flush()
    return [part for laid in out for part in split_long_if(laid)]


LINE_LIMIT = 120


def split_long_if(line):
    # An "if (condition) statement;" too long for a line puts its statement on the next line, indented.
    body = line.lstrip(" ")
    if len(line) <= LINE_LIMIT or not body.startswith("if ("):
        return [line]
    depth, cut = 0, 0
    for t in CPP_TOKEN.findall(body):
        cut += len(t)
        depth += (t == "(") - (t == ")")
        if t == ")" and depth == 0:
            break
    rest = body[cut:].strip()
    if not rest or rest.startswith("{"):
        return [line]
    indent = " " * (len(line) - len(body))
    return [indent + body[:cut], indent + "    " + rest]


def hand_layout(text):
    lines = []
    for line in text.split("\n"):
        lines.extend(one_statement_per_line(line))
    return "\n".join(lines)


def write_file(path, text):
    # The generators write each construct on one line; the C++ is laid out as written by hand.
    if path.endswith((".h", ".cpp")):
        text = hand_layout(text)
    # Leaves an unchanged file alone so that the build does not recompile what did not change.
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


BANNER = "// Generated by tools/protogen from %s. Do not edit.\n"


def cpp_value_type(f):
    if f.type == "int32":
        return "std::int32_t"
    if f.type == "int64":
        return "std::int64_t"
    if f.type == "bool":
        return "bool"
    if f.type == "double":
        return "double"
    if f.type == "string":
        return "std::string"
    return "std::shared_ptr<%s>" % f.type


def cpp_member(f):
    t = cpp_value_type(f)
    if f.repeated:
        return "std::vector<%s> %s;" % (t, f.cpp)
    init = {"int32": " = 0", "int64": " = 0", "bool": " = false", "double": " = 0.0"}.get(f.type, "")
    return "%s %s%s;" % (t, f.cpp, init)


# ---------------------------------------------------------------------------------------------------------------
# Message records


def gen_fwd(schema, src):
    out = [BANNER % src, "#pragma once\n\n", "namespace ProtoMessage {\n\n", "class Message;\n"]
    for m in schema.messages:
        out.append("class %s;\n" % m.name)
    out.append("\n} // namespace ProtoMessage\n")
    return "".join(out)


HEADER_COMMENT = """// The message records of the game-server protocol, one class per schema message, in namespace ProtoMessage.
//
// - Fields are plain public members named as in the schema; a name that is a C++ keyword takes a trailing
//   underscore (signed -> signed_).
// - A new message holds 0, false, empty texts, empty lists and unset sub-messages.
// - A sub-message is a std::shared_ptr, null while unset. Copying a message copies these pointers, so the
//   copy shares its sub-messages with the original; operator== compares contents, not pointers.
// - A repeated field is a std::vector owned by the message, filled and cleared in place; repeated
//   sub-messages are held as std::shared_ptr elements. A null element is written as an empty message.
// - extensionObject (in the base class) keeps the raw bytes of fields the reader did not recognise.
// - MessageKey() and kMessageKey give the registry key of the type.
// Bytes to and from messages: protocol/ProtoLoader.h.
"""


def gen_messages_h(schema, src):
    out = [BANNER % src, HEADER_COMMENT, "#pragma once\n\n"]
    out.append("#include <cstdint>\n#include <memory>\n#include <string>\n#include <vector>\n\n")
    out.append('#include "protocol/Message.h"\n#include "protocol/ProtoMessageFwd.h"\n\n')
    out.append("namespace ProtoMessage {\n\n")
    for m in schema.messages:
        out.append("class %s final : public Message {\n" % m.name)
        out.append("public:\n")
        out.append("    static constexpr int kMessageKey = %d;\n" % m.key)
        out.append("    int MessageKey() const override { return kMessageKey; }\n")
        out.append("    %s() = default;\n    %s(const %s&) = default;\n    %s(%s&&) noexcept = default;\n"
                   "    %s& operator=(const %s&) = default;\n    %s& operator=(%s&&) noexcept = default;\n    ~%s() override;\n\n"
                   % ((m.name,) * 10))
        for f in m.fields:
            out.append("    %s\n" % cpp_member(f))
        out.append("\n    friend bool operator==(const %s& a, const %s& b);\n" % (m.name, m.name))
        out.append("};\n\n")
    out.append("} // namespace ProtoMessage\n")
    return "".join(out)


def gen_types_h(schema, src):
    out = [BANNER % src, "#pragma once\n\n", '#include "protocol/ProtoMessages.h"\n\n', "namespace ProtoMessage {\n\n"]
    out.append("inline constexpr int kMessageTypeCount = %d;\n\n" % len(schema.messages))
    out.append("// Name of the message type of a registry key, or nullptr outside 0 to %d.\n" % (len(schema.messages) - 1))
    out.append("inline const char* MessageTypeName(int key) {\n")
    out.append("    static constexpr const char* kNames[] = {\n")
    for m in schema.messages:
        out.append('        "%s",\n' % m.name)
    out.append("    };\n")
    out.append("    return key >= 0 && key < kMessageTypeCount ? kNames[key] : nullptr;\n}\n\n")
    out.append("// Calls visitor.template operator()<T>() with the message type T of the key; false for an unknown key.\n")
    out.append("template <class Visitor>\nbool VisitMessageType(int key, Visitor&& visitor) {\n    switch (key) {\n")
    for m in schema.messages:
        out.append("    case %d: visitor.template operator()<%s>(); return true;\n" % (m.key, m.name))
    out.append("    default: return false;\n    }\n}\n\n")
    out.append("} // namespace ProtoMessage\n")
    return "".join(out)


# ---------------------------------------------------------------------------------------------------------------
# Registry and codec


def gen_serializer_h(schema, src):
    out = [BANNER % src, "#pragma once\n\n"]
    out.append("#include <memory>\n#include <typeindex>\n#include <typeinfo>\n#include <unordered_map>\n\n")
    out.append('#include "protocol/ProtoMessageFwd.h"\n\n')
    out.append("namespace ProtoMessage {\nclass WireInput;\nclass WireOutput;\n}\n\n")
    out.append("""// The registry of the message types: each type's key (0 to %d) and its writer and reader.
// A writer writes the fields in tag order, then the kept unknown fields. A reader reads into the given message
// (a new one when none is given) until the end of the input or of the enclosing length, and always returns a
// message; a sub-message that occurs again is read into the one already there, lists are appended to.
// A replacing reader (Replace) reads into a message as if it were new, reusing its storage: see ProtoLoader.h.
class ProtoMessageSerializer {
public:
    // Every message type and its key; built once, on first use.
    static const std::unordered_map<std::type_index, int>& knownTypes();

    // The key of a type, or -1 for a type that is not a registered message type.
    int GetKeyImpl(const std::type_info& type) const;

    // Calls the writer of the key; a key outside the registry writes nothing. The message must be of that type.
    void Serialize(int key, const ProtoMessage::Message& message, ProtoMessage::WireOutput& output) const;
    // Calls the reader of the key and returns its message; a key outside the registry returns null.
    std::shared_ptr<ProtoMessage::Message> Deserialize(int key, std::shared_ptr<ProtoMessage::Message> existing,
                                                       ProtoMessage::WireInput& input) const;

""" % (len(schema.messages) - 1))
    out.append("    // The writer of each message type.\n")
    for m in schema.messages:
        out.append("    static void Write(const ProtoMessage::%s& message, ProtoMessage::WireOutput& output);\n" % m.name)
    out.append("\n    // The reader of each message type: Read(std::shared_ptr<T> existing, input) for the 143 message types T\n"
               "    // (specialised below; a template so that a call picks its reader by deduction, not by trying 143 overloads).\n"
               "    template <class T>\n"
               "    static std::shared_ptr<T> Read(std::shared_ptr<T> existing, ProtoMessage::WireInput& input);\n"
               "    // The replacing reader of each message type, specialised below like Read.\n"
               "    template <class T>\n"
               "    static void Replace(T& message, ProtoMessage::WireInput& input);\n")
    out.append("};\n\n")
    for m in schema.messages:
        out.append("template <>\nstd::shared_ptr<ProtoMessage::%s> ProtoMessageSerializer::Read<ProtoMessage::%s>("
                   "std::shared_ptr<ProtoMessage::%s> existing, ProtoMessage::WireInput& input);\n" % (m.name, m.name, m.name))
        out.append("template <>\nvoid ProtoMessageSerializer::Replace<ProtoMessage::%s>(ProtoMessage::%s& message, "
                   "ProtoMessage::WireInput& input);\n" % (m.name, m.name))
    return "".join(out)


def gen_codec_h(schema, src):
    out = [BANNER % src, "#pragma once\n\n"]
    out.append('#include "protocol/ProtoMessageFwd.h"\n\n')
    out.append("namespace ProtoMessage {\nclass WireInput;\nclass WireOutput;\n\n")
    out.append("// Field writers and readers of each message, without the top-level handling; used between the\n"
               "// generated sources only.\nnamespace codec {\n\n")
    for m in schema.messages:
        out.append("void WriteFields(const %s& m, WireOutput& out);\n" % m.name)
        out.append("void ReadFields(%s& m, WireInput& in);\n" % m.name)
        out.append("void ReplaceFields(%s& m, WireInput& in);\n" % m.name)
    out.append("\n} // namespace codec\n} // namespace ProtoMessage\n")
    return "".join(out)


def gen_write_field(f):
    hb = header_bytes(f.tag, f.wire_type())
    hl = len(hb)
    ph = put_header(hb)
    n = f.cpp
    lines = []
    if not f.repeated:
        if f.type == "int32":
            lines.append("if (m.%s != 0) { auto* p = out.Reserve(%d); %s p = WireOutput::PutVarint(p, "
                         "static_cast<std::uint64_t>(static_cast<std::int64_t>(m.%s))); out.Commit(p); }" % (n, hl + 10, ph, n))
        elif f.type == "int64":
            lines.append("if (m.%s != 0) { auto* p = out.Reserve(%d); %s p = WireOutput::PutVarint(p, "
                         "static_cast<std::uint64_t>(m.%s)); out.Commit(p); }" % (n, hl + 10, ph, n))
        elif f.type == "bool":
            lines.append("if (m.%s) { auto* p = out.Reserve(%d); %s *p++ = 1; out.Commit(p); }" % (n, hl + 1, ph))
        elif f.type == "double":
            lines.append("if (m.%s != 0.0) { auto* p = out.Reserve(%d); %s p = WireOutput::PutFixed64(p, "
                         "std::bit_cast<std::uint64_t>(m.%s)); out.Commit(p); }" % (n, hl + 8, ph, n))
        elif f.type == "string":
            lines.append("if (!m.%s.empty()) { auto* p = out.Reserve(%d + m.%s.size()); %s p = WireOutput::PutString(p, m.%s); "
                         "out.Commit(p); }" % (n, hl + 10, n, ph, n))
        else:
            lines.append("if (m.%s) { auto* p = out.Reserve(%d); %s out.Commit(p + 1); const std::size_t start = out.Size(); "
                         "WriteFields(*m.%s, out); out.EndLength(start); }" % (n, hl + 1, ph, n))
    else:
        if f.type in ("int32", "int64", "bool", "double"):
            if f.type == "int32":
                val = "p = WireOutput::PutVarint(p, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));"
                size = hl + 10
            elif f.type == "int64":
                val = "p = WireOutput::PutVarint(p, static_cast<std::uint64_t>(v));"
                size = hl + 10
            elif f.type == "bool":
                val = "*p++ = v ? 1 : 0;"
                size = hl + 1
            else:
                val = "p = WireOutput::PutFixed64(p, std::bit_cast<std::uint64_t>(v));"
                size = hl + 8
            lines.append("if (!m.%s.empty()) { auto* p = out.Reserve(m.%s.size() * %d); for (const auto v : m.%s) { %s %s } "
                         "out.Commit(p); }" % (n, n, size, n, ph, val))
        elif f.type == "string":
            lines.append("for (const auto& v : m.%s) { auto* p = out.Reserve(%d + v.size()); %s p = WireOutput::PutString(p, v); "
                         "out.Commit(p); }" % (n, hl + 10, ph))
        else:
            lines.append("for (const auto& e : m.%s) { auto* p = out.Reserve(%d); %s out.Commit(p + 1); const std::size_t start = "
                         "out.Size(); if (e) WriteFields(*e, out); out.EndLength(start); }" % (n, hl + 1, ph))
    return lines


def read_number_expr(t):
    return {"int32": "in.ReadInt32()", "int64": "in.ReadInt64()", "bool": "in.ReadBool()", "double": "in.ReadDouble()"}[t]


def repeat_loop(f, body):
    # Reads one element, then more while the next header is the same field's.
    hb = header_bytes(f.tag, f.wire_type())
    cond = next_tag_is(hb)
    if cond is None:
        return "{ %s }" % body
    return "do { %s } while (%s);" % (body, cond)


def first_reserve(n):
    # Lists of the protocol are short; a first capacity of a few entries saves the early reallocations.
    return "if (m.%s.capacity() == 0) m.%s.reserve(8); " % (n, n)


def gen_read_cases(f):
    n = f.cpp
    wt = f.wire_type()
    key = (f.tag << 3) | wt
    cases = []
    if not f.repeated:
        if f.type in NUMBERS:
            cases.append("case %d: m.%s = %s; break;" % (key, n, read_number_expr(f.type)))
        elif f.type == "string":
            cases.append("case %d: in.ReadString(m.%s); break;" % (key, n))
        else:
            cases.append("case %d: { if (!m.%s) m.%s = in.Make<%s>(); const auto* saved = in.EnterMessage(); "
                         "ReadFields(*m.%s, in); in.LeaveMessage(saved); break; }" % (key, n, n, f.type, n))
    else:
        if f.type in NUMBERS:
            elem = cpp_value_type(f)
            push = "in.Charge(sizeof(%s)); m.%s.push_back(%s);" % (elem, n, read_number_expr(f.type))
            cases.append("case %d: %s%s break;" % (key, first_reserve(n), repeat_loop(f, push)))
            packed_key = (f.tag << 3) | 2
            # A packed run holds at most one value per byte (per eight bytes for doubles).
            per = 8 if f.type == "double" else 1
            cases.append("case %d: { const auto* saved = in.EnterLength(); m.%s.reserve(m.%s.size() + in.Remaining() / %d); "
                         "while (!in.AtEnd()) { %s } in.LeaveLength(saved); break; }" % (packed_key, n, n, per, push))
        elif f.type == "string":
            body = "in.Charge(sizeof(std::string)); in.ReadString(m.%s.emplace_back());" % n
            cases.append("case %d: %s%s break;" % (key, first_reserve(n), repeat_loop(f, body)))
        else:
            body = ("auto& e = m.%s.emplace_back(in.Make<%s>()); const auto* saved = in.EnterMessage(); ReadFields(*e, in); "
                    "in.LeaveMessage(saved);" % (n, f.type))
            cases.append("case %d: %s%s break;" % (key, first_reserve(n), repeat_loop(f, body)))
    return cases


def gen_codec_message(m):
    out = []
    out.append("void WriteFields(const %s& m, WireOutput& out) {\n" % m.name)
    for f in m.sorted_fields():
        for line in gen_write_field(f):
            out.append("    %s\n" % line)
    out.append("    if (m.extensionObject) out.PutBytes(*m.extensionObject);\n")
    out.append("}\n\n")
    out.append("void ReadFields(%s& m, WireInput& in) {\n" % m.name)
    out.extend(gen_field_loop(m, gen_read_cases))
    out.append("}\n\n")
    return "".join(out)


def gen_field_loop(m, cases_of):
    # The tag loop of a reader: one case per field as cases_of writes it, unknown fields kept.
    out = ["    while (!in.AtEnd()) {\n",
           "        const std::uint8_t* start = in.Position();\n",
           "        const std::uint32_t tag = in.ReadTag();\n",
           "        switch (tag) {\n"]
    for f in m.sorted_fields():
        for c in cases_of(f):
            out.append("        %s\n" % c)
    out.append("        default: in.KeepUnknown(tag, start, m); break;\n")
    out.append("        }\n    }\n")
    return out


def gen_replace_cases(f):
    # The cases of the replacing reader for fields that hold storage worth keeping; the others read as in ReadFields.
    n = f.cpp
    key = (f.tag << 3) | f.wire_type()
    if not f.repeated and f.is_message:
        # First occurrence: into the kept sub-message when there is one, else into a new one; a later occurrence
        # merges into the first, as in ReadFields. The charge matches the new sub-message of ReadFields.
        return ["case %d: { if (!m.%s && spare_%s) { in.Charge(sizeof(%s) + WireInput::kObjectOverhead); "
                "m.%s = std::move(spare_%s); const auto* saved = in.EnterMessage(); ReplaceFields(*m.%s, in); "
                "in.LeaveMessage(saved); break; } "
                "if (!m.%s) m.%s = in.Make<%s>(); const auto* saved = in.EnterMessage(); ReadFields(*m.%s, in); "
                "in.LeaveMessage(saved); break; }" % (key, n, n, f.type, n, n, n, n, n, f.type, n)]
    if f.repeated and f.type in NUMBERS:
        # Overwritten in place while the old entries last, appended after them.
        elem = cpp_value_type(f)
        body = ("in.Charge(sizeof(%s)); const %s v = %s; if (used_%s < m.%s.size()) m.%s[used_%s] = v; "
                "else m.%s.push_back(v); ++used_%s;" % (elem, elem, read_number_expr(f.type), n, n, n, n, n, n))
        per = 8 if f.type == "double" else 1
        return ["case %d: %s%s break;" % (key, first_reserve(n), repeat_loop(f, body)),
                "case %d: { const auto* saved = in.EnterLength(); m.%s.reserve(used_%s + in.Remaining() / %d); "
                "while (!in.AtEnd()) { %s } in.LeaveLength(saved); break; }" % ((f.tag << 3) | 2, n, n, per, body)]
    if f.repeated and f.type == "string":
        body = ("in.Charge(sizeof(std::string)); in.ReadString(used_%s < m.%s.size() ? m.%s[used_%s] : m.%s.emplace_back()); "
                "++used_%s;" % (n, n, n, n, n, n))
        return ["case %d: %s%s break;" % (key, first_reserve(n), repeat_loop(f, body))]
    if f.repeated and f.is_message:
        # An entry still held elsewhere is left to its holder and replaced by a new one.
        body = ("in.Charge(sizeof(%s) + WireInput::kObjectOverhead); "
                "if (used_%s == m.%s.size()) m.%s.emplace_back(); auto& e = m.%s[used_%s++]; "
                "const bool keep = e && e.use_count() == 1; if (!keep) e = std::make_shared<%s>(); "
                "const auto* saved = in.EnterMessage(); if (keep) ReplaceFields(*e, in); else ReadFields(*e, in); "
                "in.LeaveMessage(saved);" % (f.type, n, n, n, n, n, f.type))
        return ["case %d: %s%s break;" % (key, first_reserve(n), repeat_loop(f, body))]
    return gen_read_cases(f)


def gen_replace_message(m):
    # Resets every field to its new value, keeping the storage of texts and lists. Sub-messages held by nothing
    # else are kept aside and read into again when the input has them; the ones the input lacks are dropped.
    # Lists are overwritten entry by entry and cut to the entries read.
    out = ["void ReplaceFields(%s& m, WireInput& in) {\n" % m.name]
    tails = []
    for f in m.sorted_fields():
        n = f.cpp
        if f.repeated:
            out.append("    std::size_t used_%s = 0;\n" % n)
            tails.append("    if (used_%s < m.%s.size()) m.%s.erase(m.%s.begin() + static_cast<std::ptrdiff_t>(used_%s), "
                         "m.%s.end());\n" % (n, n, n, n, n, n))
        elif f.type == "string":
            out.append("    m.%s.clear();\n" % n)
        elif f.is_message:
            out.append("    auto spare_%s = std::move(m.%s);\n" % (n, n))
            out.append("    if (spare_%s.use_count() > 1) spare_%s.reset();\n" % (n, n))
        else:
            init = {"int32": "0", "int64": "0", "bool": "false", "double": "0.0"}[f.type]
            out.append("    m.%s = %s;\n" % (n, init))
    out.append("    m.extensionObject.reset();\n")
    out.extend(gen_field_loop(m, gen_replace_cases))
    out.extend(tails)
    out.append("}\n\n")
    return "".join(out)


def partition(schema, parts):
    # Messages that contain one another share a source file so that the compiler can inline small readers.
    parent = {m.name: m.name for m in schema.messages}

    def find(x):
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    for m in schema.messages:
        for f in m.fields:
            if f.message:
                parent[find(m.name)] = find(f.message.name)
    groups = {}
    for m in schema.messages:
        groups.setdefault(find(m.name), []).append(m)
    comps = sorted(groups.values(), key=lambda g: (-sum(len(x.fields) + 4 for x in g), g[0].key))
    bins = [[] for _ in range(parts)]
    weights = [0] * parts
    for comp in comps:
        i = weights.index(min(weights))
        bins[i].extend(comp)
        weights[i] += sum(len(x.fields) + 4 for x in comp)
    return [sorted(b, key=lambda x: x.key) for b in bins]


def topo_children_first(msgs):
    names = {m.name for m in msgs}
    done = set()
    order = []

    def visit(m):
        if m.name in done:
            return
        done.add(m.name)
        for f in m.fields:
            if f.message and f.message.name in names:
                visit(f.message)
        order.append(m)

    for m in msgs:
        visit(m)
    return order


def gen_codec_cpp(msgs, src):
    out = [BANNER % src]
    out.append("#include <bit>\n#include <cstddef>\n#include <cstdint>\n#include <memory>\n#include <utility>\n\n")
    out.append('#include "protocol/ProtoMessageCodec.h"\n#include "protocol/ProtoMessageSerializer.h"\n'
               '#include "protocol/ProtoMessages.h"\n#include "protocol/WireInput.h"\n#include "protocol/WireOutput.h"\n\n')
    out.append("namespace ProtoMessage::codec {\n\n")
    for m in topo_children_first(msgs):
        out.append(gen_codec_message(m))
        out.append(gen_replace_message(m))
    out.append("} // namespace ProtoMessage::codec\n\n")
    out.append("using namespace ProtoMessage;\n\n")
    for m in msgs:
        out.append("void ProtoMessageSerializer::Write(const %s& message, WireOutput& output) {\n"
                   "    codec::WriteFields(message, output);\n}\n\n" % m.name)
        out.append("template <>\nstd::shared_ptr<%s> ProtoMessageSerializer::Read<%s>(std::shared_ptr<%s> existing, WireInput& input) {\n"
                   "    if (!existing) existing = input.Make<%s>();\n"
                   "    codec::ReadFields(*existing, input);\n"
                   "    return existing;\n}\n\n" % (m.name, m.name, m.name, m.name))
        out.append("template <>\nvoid ProtoMessageSerializer::Replace<%s>(%s& message, WireInput& input) {\n"
                   "    input.Charge(sizeof(%s) + WireInput::kObjectOverhead);\n"
                   "    codec::ReplaceFields(message, input);\n}\n\n" % (m.name, m.name, m.name))
    return "".join(out)


def gen_registry_cpp(schema, src):
    out = [BANNER % src]
    out.append("#include <memory>\n#include <stdexcept>\n#include <string>\n\n")
    out.append('#include "protocol/ProtoMessageSerializer.h"\n#include "protocol/ProtoMessages.h"\n\n')
    out.append("using namespace ProtoMessage;\n\n")
    out.append("const std::unordered_map<std::type_index, int>& ProtoMessageSerializer::knownTypes() {\n")
    out.append("    static const std::unordered_map<std::type_index, int> table = [] {\n")
    out.append("        std::unordered_map<std::type_index, int> t;\n        t.reserve(%d);\n" % len(schema.messages))
    for m in schema.messages:
        out.append("        t.emplace(typeid(%s), %d);\n" % (m.name, m.key))
    out.append("        return t;\n    }();\n    return table;\n}\n\n")
    out.append("int ProtoMessageSerializer::GetKeyImpl(const std::type_info& type) const {\n"
               "    const auto& table = knownTypes();\n"
               "    const auto it = table.find(std::type_index(type));\n"
               "    return it == table.end() ? -1 : it->second;\n}\n\n")
    out.append("namespace {\n[[noreturn]] void WrongType(int key, int actual) {\n"
               "    throw std::invalid_argument(\"message of key \" + std::to_string(actual) + \" given for key \" + "
               "std::to_string(key));\n}\n}\n\n")
    out.append("void ProtoMessageSerializer::Serialize(int key, const Message& message, WireOutput& output) const {\n")
    out.append("    if (key < 0 || key >= %d) return;\n" % len(schema.messages))
    out.append("    if (message.MessageKey() != key) WrongType(key, message.MessageKey());\n")
    out.append("    switch (key) {\n")
    for m in schema.messages:
        out.append("    case %d: Write(static_cast<const %s&>(message), output); break;\n" % (m.key, m.name))
    out.append("    default: break;\n    }\n}\n\n")
    out.append("std::shared_ptr<Message> ProtoMessageSerializer::Deserialize(int key, std::shared_ptr<Message> existing, "
               "WireInput& input) const {\n")
    out.append("    if (key < 0 || key >= %d) return nullptr;\n" % len(schema.messages))
    out.append("    if (existing && existing->MessageKey() != key) WrongType(key, existing->MessageKey());\n")
    out.append("    switch (key) {\n")
    for m in schema.messages:
        out.append("    case %d: return Read<%s>(std::static_pointer_cast<%s>(std::move(existing)), input);\n" % (m.key, m.name, m.name))
    out.append("    default: return nullptr;\n    }\n}\n")
    return "".join(out)


def gen_records_cpp(schema, src):
    out = [BANNER % src]
    out.append('#include "protocol/ProtoMessages.h"\n\nnamespace ProtoMessage {\n\n')
    for m in schema.messages:
        terms = ["a.extensionObject == b.extensionObject"]
        for f in m.fields:
            if f.is_message:
                fn = "detail::SameList" if f.repeated else "detail::SameMessage"
                terms.append("%s(a.%s, b.%s)" % (fn, f.cpp, f.cpp))
            else:
                terms.append("a.%s == b.%s" % (f.cpp, f.cpp))
        out.append("%s::~%s() = default;\n\n" % (m.name, m.name))
        out.append("bool operator==(const %s& a, const %s& b) {\n    return %s;\n}\n\n"
                   % (m.name, m.name, "\n        && ".join(terms)))
    out.append("} // namespace ProtoMessage\n")
    return "".join(out)


def gen_xml_cpp(schema, src):
    out = [BANNER % src]
    out.append("#include <charconv>\n#include <cstdint>\n#include <string>\n\n")
    out.append('#include "protocol/MessageXml.h"\n#include "protocol/ProtoMessages.h"\n\n')
    out.append("""namespace ProtoMessage {
namespace {

class XmlText {
public:
    void Open(const char* name) { Indent(); text_ += '<'; text_ += name; text_ += ">\\n"; ++depth_; }
    void Close(const char* name) { --depth_; Indent(); text_ += "</"; text_ += name; text_ += ">\\n"; }
    void Value(const char* name, std::int64_t v) { Begin(name); text_ += std::to_string(v); End(name); }
    void Value(const char* name, bool v) { Begin(name); text_ += v ? "true" : "false"; End(name); }
    void Value(const char* name, double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Begin(name); text_.append(buf, r.ptr); End(name);
    }
    void Value(const char* name, const std::string& v) {
        Begin(name);
        for (const char c : v) {
            switch (c) {
            case '&': text_ += "&amp;"; break;
            case '<': text_ += "&lt;"; break;
            case '>': text_ += "&gt;"; break;
            default: text_ += c; break;
            }
        }
        End(name);
    }
    std::string Take() { return std::move(text_); }

private:
    void Indent() { text_.append(static_cast<std::size_t>(depth_) * 2, ' '); }
    void Begin(const char* name) { Indent(); text_ += '<'; text_ += name; text_ += '>'; }
    void End(const char* name) { text_ += "</"; text_ += name; text_ += ">\\n"; }

    std::string text_ = "<?xml version=\\"1.0\\" encoding=\\"utf-8\\"?>\\n";
    int depth_ = 0;
};

""")
    for m in schema.messages:
        out.append("void Fields(const %s& m, XmlText& x);\n" % m.name)
    out.append("\n")
    for m in schema.messages:
        out.append("void Fields(const %s& m, XmlText& x) {\n" % m.name)
        if not m.fields:
            out.append("    (void)m;\n    (void)x;\n")
        for f in m.fields:
            name = '"%s"' % f.name
            if f.is_message:
                if f.repeated:
                    out.append("    for (const auto& e : m.%s) { x.Open(%s); if (e) Fields(*e, x); x.Close(%s); }\n" % (f.cpp, name, name))
                else:
                    out.append("    if (m.%s) { x.Open(%s); Fields(*m.%s, x); x.Close(%s); }\n" % (f.cpp, name, f.cpp, name))
            else:
                conv = "static_cast<std::int64_t>(%s)" if f.type == "int32" else "%s"
                if f.repeated:
                    out.append("    for (const auto& v : m.%s) x.Value(%s, %s);\n" % (f.cpp, name, conv % "v"))
                else:
                    out.append("    x.Value(%s, %s);\n" % (name, conv % ("m." + f.cpp)))
        out.append("}\n\n")
    out.append("} // namespace\n\n")
    out.append("std::string ToXmlText(const Message& message) {\n    XmlText x;\n    switch (message.MessageKey()) {\n")
    for m in schema.messages:
        out.append('    case %d: x.Open("%s"); Fields(static_cast<const %s&>(message), x); x.Close("%s"); break;\n'
                   % (m.key, m.name, m.name, m.name))
    out.append("    default: break;\n    }\n    return x.Take();\n}\n\n} // namespace ProtoMessage\n")
    return "".join(out)


def generate_messages(schema, src, out_dir, parts):
    os.makedirs(out_dir, exist_ok=True)
    files = {
        "ProtoMessageFwd.h": gen_fwd(schema, src),
        "ProtoMessages.h": gen_messages_h(schema, src),
        "ProtoMessageTypes.h": gen_types_h(schema, src),
        "ProtoMessageSerializer.h": gen_serializer_h(schema, src),
        "ProtoMessageCodec.h": gen_codec_h(schema, src),
        "ProtoMessageRegistry.cpp": gen_registry_cpp(schema, src),
        "ProtoMessageRecords.cpp": gen_records_cpp(schema, src),
        "ProtoMessageXml.cpp": gen_xml_cpp(schema, src),
    }
    for i, msgs in enumerate(partition(schema, parts)):
        files["ProtoMessageSerializer%d.cpp" % i] = gen_codec_cpp(msgs, src)
    for name, text in files.items():
        write_file(os.path.join(out_dir, name), text)


# ---------------------------------------------------------------------------------------------------------------
# Stock comparison glue (tests and benchmarks only)


def gen_stock_proto(schema_path, package):
    with open(schema_path, encoding="utf-8") as f:
        text = f.read()
    text, n = re.subn(r"^package\s+[\w.]+\s*;", "package %s;" % package, text, count=1, flags=re.M)
    if n != 1:
        raise SchemaError("%s: no package line" % schema_path)
    return text


def gen_stock_glue_h(src, package):
    return (BANNER % src) + """#pragma once

#include <memory>
#include <random>

#include <google/protobuf/message.h>

#include "protocol/Message.h"

// Bridges between our message records and the stock Protocol Buffers classes generated from the same schema
// (package %s). Used by the differential test and the benchmark only.
namespace StockGlue {

// A new, empty stock message of the registry key's type.
std::unique_ptr<google::protobuf::Message> NewStock(int key);

// The stock message with the same field values as ours (unknown fields included).
std::unique_ptr<google::protobuf::Message> ToStock(const ProtoMessage::Message& message);

// A message of the key's type with random field values: numbers across their range (no negative zero or NaN),
// UTF-8 texts, lists of 0 to 4 entries, sub-messages set about half of the time.
std::shared_ptr<ProtoMessage::Message> RandomMessage(int key, std::mt19937_64& random);

} // namespace StockGlue
""" % package


def gen_stock_glue_cpp(schema, src, package):
    out = [BANNER % src]
    out.append("#include <bit>\n#include <cstdint>\n#include <limits>\n#include <memory>\n#include <random>\n#include <string>\n\n")
    out.append('#include "%s.pb.h"\n#include "StockGlue.h"\n#include "protocol/ProtoMessages.h"\n\n' % package)
    out.append("namespace StockGlue {\nnamespace {\n\n")
    out.append("""class Random {
public:
    explicit Random(std::mt19937_64& g) : g_(g) {}
    std::uint64_t Bits() { return g_(); }
    int Below(int n) { return static_cast<int>(g_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    std::int32_t Int32() {
        switch (Below(6)) {
        case 0: return 0;
        case 1: return Below(128);
        case 2: return -1 - Below(1000);
        case 3: return Chance(50) ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
        default: return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits()));
        }
    }
    std::int64_t Int64() {
        switch (Below(6)) {
        case 0: return 0;
        case 1: return Below(100000);
        case 2: return -1 - Below(100000);
        case 3: return Chance(50) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        default: return static_cast<std::int64_t>(Bits());
        }
    }
    bool Bool() { return Chance(50); }
    double Double() {
        switch (Below(7)) {
        case 0: return 0.0;
        case 1: return Below(1000) / 8.0;
        case 2: return -(Below(100000) + 1) / 3.0;
        case 3: return Chance(50) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
        case 4: return std::numeric_limits<double>::denorm_min() * (Below(1000) + 1);
        default: {
            for (;;) {
                const std::uint64_t bits = Bits();
                const double v = std::bit_cast<double>(bits);
                if (v == v && bits != (1ull << 63)) return v;
            }
        }
        }
    }
    std::string String() {
        static const char* const kPieces[] = {"a", "Z", "0", " ", "ok", "spin", "\\xc3\\xa9", "\\xe4\\xb8\\xad",
                                              "\\xf0\\x9f\\x8e\\xb0", ".", "\\n", "type=normal"};
        std::string s;
        if (Chance(30)) return s;
        const int n = Below(Chance(10) ? 200 : 12);
        for (int i = 0; i < n; ++i) s += kPieces[Below(static_cast<int>(sizeof kPieces / sizeof kPieces[0]))];
        return s;
    }
    int Count() { return Chance(30) ? 0 : Below(5); }

private:
    std::mt19937_64& g_;
};

""")
    for m in schema.messages:
        out.append("void Fill(const ProtoMessage::%s& m, %s::%s& p);\n" % (m.name, package, m.name))
        out.append("void Randomize(ProtoMessage::%s& m, Random& r);\n" % m.name)
    out.append("\n")
    for m in schema.messages:
        out.append("void Fill(const ProtoMessage::%s& m, %s::%s& p) {\n" % (m.name, package, m.name))
        if not m.fields:
            out.append("    (void)m;\n")
        for f in m.fields:
            if f.is_message:
                if f.repeated:
                    out.append("    for (const auto& e : m.%s) { auto* q = p.add_%s(); if (e) Fill(*e, *q); }\n" % (f.cpp, f.stock))
                else:
                    out.append("    if (m.%s) Fill(*m.%s, *p.mutable_%s());\n" % (f.cpp, f.cpp, f.stock))
            elif f.repeated:
                out.append("    for (const auto& v : m.%s) p.add_%s(v);\n" % (f.cpp, f.stock))
            else:
                out.append("    p.set_%s(m.%s);\n" % (f.stock, f.cpp))
        out.append("    if (m.extensionObject) p.GetReflection()->MutableUnknownFields(&p)->ParseFromArray("
                   "m.extensionObject->data(), static_cast<int>(m.extensionObject->size()));\n")
        out.append("}\n\n")
        out.append("void Randomize(ProtoMessage::%s& m, Random& r) {\n" % m.name)
        if not m.fields:
            out.append("    (void)m;\n    (void)r;\n")
        for f in m.fields:
            gen = {"int32": "r.Int32()", "int64": "r.Int64()", "bool": "r.Bool()", "double": "r.Double()",
                   "string": "r.String()"}.get(f.type)
            if f.is_message:
                if f.repeated:
                    out.append("    for (int i = r.Count(); i > 0; --i) { auto e = std::make_shared<ProtoMessage::%s>(); "
                               "Randomize(*e, r); m.%s.push_back(e); }\n" % (f.type, f.cpp))
                else:
                    out.append("    if (r.Chance(50)) { m.%s = std::make_shared<ProtoMessage::%s>(); Randomize(*m.%s, r); }\n"
                               % (f.cpp, f.type, f.cpp))
            elif f.repeated:
                out.append("    for (int i = r.Count(); i > 0; --i) m.%s.push_back(%s);\n" % (f.cpp, gen))
            else:
                out.append("    m.%s = %s;\n" % (f.cpp, gen))
        out.append("}\n\n")
    out.append("} // namespace\n\n")
    out.append("std::unique_ptr<google::protobuf::Message> NewStock(int key) {\n    switch (key) {\n")
    for m in schema.messages:
        out.append("    case %d: return std::make_unique<%s::%s>();\n" % (m.key, package, m.name))
    out.append("    default: return nullptr;\n    }\n}\n\n")
    out.append("std::unique_ptr<google::protobuf::Message> ToStock(const ProtoMessage::Message& message) {\n"
               "    switch (message.MessageKey()) {\n")
    for m in schema.messages:
        out.append("    case %d: { auto p = std::make_unique<%s::%s>(); Fill(static_cast<const ProtoMessage::%s&>(message), *p); "
                   "return p; }\n" % (m.key, package, m.name, m.name))
    out.append("    default: return nullptr;\n    }\n}\n\n")
    out.append("std::shared_ptr<ProtoMessage::Message> RandomMessage(int key, std::mt19937_64& random) {\n"
               "    Random r(random);\n    switch (key) {\n")
    for m in schema.messages:
        out.append("    case %d: { auto m = std::make_shared<ProtoMessage::%s>(); Randomize(*m, r); return m; }\n" % (m.key, m.name))
    out.append("    default: return nullptr;\n    }\n}\n\n} // namespace StockGlue\n")
    return "".join(out)


def generate_stock(schema, schema_path, src, out_dir, package):
    os.makedirs(out_dir, exist_ok=True)
    write_file(os.path.join(out_dir, package + ".proto"), gen_stock_proto(schema_path, package))
    write_file(os.path.join(out_dir, "StockGlue.h"), gen_stock_glue_h(src, package))
    write_file(os.path.join(out_dir, "StockGlue.cpp"), gen_stock_glue_cpp(schema, src, package))


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("mode", choices=("messages", "stock"))
    ap.add_argument("--schema", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--parts", type=int, default=6)
    ap.add_argument("--package", default="StockProto")
    args = ap.parse_args(argv)
    try:
        schema = parse(args.schema)
    except SchemaError as e:
        print("protogen: %s" % e, file=sys.stderr)
        return 1
    src = os.path.basename(args.schema)
    if args.mode == "messages":
        generate_messages(schema, src, args.out, max(1, args.parts))
    else:
        generate_stock(schema, args.schema, src, args.out, args.package)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
