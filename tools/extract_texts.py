#!/usr/bin/env python3
"""Writes the template of the program's texts, po/korvan2.pot, from the
sources: every "..."_t, "..."_n and "..."_m literal under src/ (see
src/language/texts.h), one entry per distinct text, with the places it is
written from (#:) and what its comments for translators say (#.); then the
web page's texts, from its table in src/browser/site/texts.js and its
manifest, each under the context "page KEY" or "manifest KEY" and marked
"kind: page". xgettext cannot read the literals' suffixes itself.

    tools/extract_texts.py SRC_DIR OUTPUT.pot

A comment for translators is a block of "//" lines before the code, whose
first line begins with "TRANSLATORS:" or whose every line is a rule:

    // TRANSLATORS: the question at 5,19 in the message box.
    // room: 74
    // lines: 5

It holds for every literal below it up to the next blank line or the next
such block. Its words go to the entry as they are, and its rules, one a
line ("room: N", "width: N", "lines: N", "at: X,Y"), as the build reads
them (po/README.md). Every text of the screen (_t, _n) must have a room or
a width; a message (_m) is marked "kind: message" and needs neither. A text
with placeholders ("{thing}") is flagged python-brace-format, so that
msgfmt --check compares them.
"""
import os
import re
import sys

RULE = re.compile(r'^(room|width|lines|at): *(\S.*)$')
PLACEHOLDER = re.compile(r'\{[A-Za-z0-9_]+\}')
ESCAPES = {'"': '"', '\\': '\\', 'n': '\n', "'": "'"}


class Problem(Exception):
    pass


def lex(source, path):
    """The string literals of a C++ source, each as (start, end, text,
    suffix, line), and its line comments, each as (line, text,
    alone-on-its-line)."""
    literals, comments = [], []
    i, n, line = 0, len(source), 1
    while i < n:
        c = source[i]
        if c == '\n':
            line += 1
            i += 1
        elif source.startswith('//', i):
            end = source.find('\n', i)
            end = n if end < 0 else end
            start_of_line = source.rfind('\n', 0, i) + 1
            alone = source[start_of_line:i].strip() == ''
            comments.append((line, source[i + 2:end].strip(), alone))
            i = end
        elif source.startswith('/*', i):
            end = source.find('*/', i + 2)
            line += source.count('\n', i, end)
            i = end + 2
        elif c == "'" and not (i > 0 and source[i - 1].isdigit()):
            j = i + 1
            while source[j] != "'":
                j += 2 if source[j] == '\\' else 1
            i = j + 1
        elif c == 'R' and source.startswith('R"', i) and not source[i - 1].isalnum():
            open_ = source.index('(', i)
            delim = source[i + 2:open_]
            end = source.index(')' + delim + '"', open_)
            line += source.count('\n', i, end)
            i = end + len(delim) + 2
        elif c == '"':
            j = i + 1
            text = []
            odd = None
            while source[j] != '"':
                if source[j] == '\n':
                    raise Problem('%s:%d: a string runs past the end of its line' % (path, line))
                if source[j] == '\\':
                    e = source[j + 1]
                    if e not in ESCAPES:
                        odd = odd or e
                    text.append(ESCAPES.get(e, e))
                    j += 2
                else:
                    text.append(source[j])
                    j += 1
            m = re.match(r'_[A-Za-z]\w*', source[j + 1:])
            suffix = m.group(0) if m else ''
            if odd and suffix in ('_t', '_n', '_m'):
                raise Problem('%s:%d: the escape \\%s has no place in a text of the game'
                              % (path, line, odd))
            literals.append((i, j + 1 + len(suffix), ''.join(text), suffix, line))
            i = j + 1 + len(suffix)
        else:
            i += 1
    return literals, comments


def chains(source, literals):
    """Adjacent literals joined, as the compiler joins them: (text, suffix,
    line of the first, offset of the first)."""
    out, run = [], []
    for lit in literals:
        if run and source[run[-1][1]:lit[0]].strip() == '' and not run[-1][3]:
            run.append(lit)
        else:
            if run:
                out.append(run)
            run = [lit]
    if run:
        out.append(run)
    return [(''.join(l[2] for l in r), r[-1][3], r[0][4], r[0][0]) for r in out]


def blocks(source, comments):
    """The blocks of comments for translators: (first line, last line,
    words, rules)."""
    lines = source.split('\n')
    found, run = [], []

    def close():
        if not run:
            return
        texts = [t for _, t in run]
        rules_only = all(RULE.match(t) for t in texts)
        if texts[0].startswith('TRANSLATORS:') or rules_only:
            words, rules = [], []
            for t in texts:
                if t.startswith('TRANSLATORS:'):
                    t = t[len('TRANSLATORS:'):].strip()
                m = RULE.match(t)
                if m:
                    rules.append((m.group(1), m.group(2).strip()))
                elif t:
                    words.append(t)
            found.append((run[0][0], run[-1][0], ' '.join(words), rules))

    for number, text, alone in comments:
        if not alone:
            continue
        if run and number == run[-1][0] + 1:
            if text.startswith('TRANSLATORS:'):
                close()
                run.clear()
            run.append((number, text))
        else:
            close()
            run.clear()
            run.append((number, text))
    close()
    # Each block holds up to the next blank line.
    scoped = []
    for first, last, words, rules in found:
        end = last
        while end < len(lines) and lines[end].strip() != '':
            end += 1
        scoped.append((first, last, end, words, rules))
    return scoped


def governing(blocks_, line):
    best = None
    for b in blocks_:
        if b[1] < line <= b[2] and (best is None or b[1] > best[1]):
            best = b
    return best


def texts(src):
    entries = {}
    order = []
    root = os.path.dirname(os.path.abspath(src).rstrip('/'))
    for folder, dirs, files in sorted(os.walk(src)):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            source = open(path, encoding='utf-8').read()
            literals, comments = lex(source, rel)
            scoped = blocks(source, comments)
            for text, suffix, line, start in chains(source, literals):
                if not suffix and re.search(r'\bnoted\(\s*$', source[max(0, start - 40):start]):
                    suffix = '_m'
                if suffix not in ('_t', '_n', '_m'):
                    continue
                if rel == 'src/language/texts.h':
                    continue  # the literals' own examples
                block = governing(scoped, line)
                key = ('', text)
                if key not in entries:
                    entries[key] = {'refs': [], 'words': [], 'rules': {}, 'message': False}
                    order.append(key)
                e = entries[key]
                e['refs'].append('%s:%d' % (rel, line))
                if suffix == '_m':
                    e['message'] = True
                if block:
                    _, _, _, words, rules = block
                    if words and words not in e['words']:
                        e['words'].append(words)
                    for rule, value in rules:
                        old = e['rules'].get(rule)
                        if rule in ('room', 'lines') and old is not None:
                            value = str(min(int(old), int(value)))
                        elif old is not None and old != value:
                            raise Problem('%s:%d: "%s" is given "%s: %s" here and "%s: %s" '
                                          'elsewhere' % (rel, line, text, rule, value, rule, old))
                        e['rules'][rule] = value
                if suffix != '_m' and 'room' not in e['rules'] and 'width' not in e['rules']:
                    raise Problem('%s:%d: "%s" has no room: give it a comment for translators '
                                  'with "room: N" or "width: N"' % (rel, line, text))
    return [(key, entries[key]) for key in order]


def js_table(source, path, start_marker='self.korvanText = {'):
    """The texts of the page's table in texts.js: (key path, text, line,
    comment) for every string, the key path dotted ("commands.h",
    "helpText.0"); the comment is the block of "//" lines above the key or
    above the group it stands in."""
    at = source.index(start_marker) + len(start_marker) - 1
    tokens = []  # (kind, value, line)
    i, line = at, source.count('\n', 0, at) + 1
    comment, comment_line = [], 0
    while i < len(source):
        c = source[i]
        if c == '\n':
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif source.startswith('//', i):
            end = source.find('\n', i)
            if comment_line != line - 1:
                comment = []
            comment.append(source[i + 2:end].strip())
            comment_line = line
            i = end
        elif c in "'\"":
            j, text = i + 1, []
            while source[j] != c:
                if source[j] == '\\':
                    text.append({'n': '\n', 't': '\t'}.get(source[j + 1], source[j + 1]))
                    j += 2
                else:
                    text.append(source[j])
                    j += 1
            tokens.append(('string', ''.join(text), line, ' '.join(comment)))
            i = j + 1
        elif c.isalnum() or c == '_':
            j = i
            while source[j].isalnum() or source[j] == '_':
                j += 1
            tokens.append(('name', source[i:j], line, ' '.join(comment)))
            i = j
        else:
            tokens.append(('punct', c, line, ' '.join(comment)))
            i += 1
            if c == ';':
                break
    out = []
    pos = 0

    def value(key, note):
        nonlocal pos
        kind, v, ln, cm = tokens[pos]
        if v == '{':
            pos += 1
            while tokens[pos][1] != '}':
                kkind, k, kln, kcm = tokens[pos]
                if tokens[pos + 1][1] != ':':
                    raise Problem('%s:%d: the table of texts is not as the tool reads it' % (path, kln))
                pos += 2
                value(key + [k], kcm or note)
                if tokens[pos][1] == ',':
                    pos += 1
            pos += 1
        elif v == '[':
            pos += 1
            n = 0
            while tokens[pos][1] != ']':
                value(key + [str(n)], note)
                n += 1
                if tokens[pos][1] == ',':
                    pos += 1
            pos += 1
        elif kind == 'string':
            text, first = '', ln
            while True:
                text += tokens[pos][1]
                pos += 1
                if tokens[pos][1] != '+':
                    break
                pos += 1
            out.append(('.'.join(key), text, first, note))
        else:
            raise Problem('%s:%d: a value of the table of texts is no text' % (path, ln))

    value([], '')
    return out


def page_texts(site, root):
    """The web page's texts: its table in texts.js (but the language's
    code), and the manifest's names, description and labels."""
    import json
    found = []
    path = os.path.join(site, 'texts.js')
    rel = os.path.relpath(path, root)
    for key, text, line, note in js_table(open(path, encoding='utf-8').read(), rel):
        if key == 'lang':
            continue
        found.append(('page ' + key, text, '%s:%d' % (rel, line), note))
    path = os.path.join(site, 'manifest.webmanifest')
    rel = os.path.relpath(path, root)
    source = open(path, encoding='utf-8').read()
    manifest = json.loads(source)

    def line_of(text):
        return source[:source.index(json.dumps(text, ensure_ascii=False))].count('\n') + 1

    for key in ('name', 'short_name', 'description'):
        found.append(('manifest ' + key, manifest[key], '%s:%d' % (rel, line_of(manifest[key])),
                      'the manifest of the web page (its ' + key.replace('_', ' ') + ')'))
    for n, shot in enumerate(manifest.get('screenshots', [])):
        found.append(('manifest screenshots.%d.label' % n, shot['label'],
                      '%s:%d' % (rel, line_of(shot['label'])),
                      'the manifest of the web page: what a screenshot shows'))
    return found


def quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'


def keyword(name, text):
    """As msgmerge --no-wrap writes it."""
    if '\n' not in text[:-1]:
        return '%s %s\n' % (name, quoted(text))
    out = '%s ""\n' % name
    pieces = text.split('\n')
    for k, piece in enumerate(pieces):
        last = k == len(pieces) - 1
        if last and piece == '':
            break
        out += quoted(piece + ('' if last else '\n')) + '\n'
    return out


def comment_lines(words):
    """Words wrapped at 78 characters as "#." lines."""
    out, line = [], ''
    words = words[:1].upper() + words[1:]
    for word in words.split():
        if line and len(line) + 1 + len(word) > 75:
            out.append('#. ' + line)
            line = word
        else:
            line = word if not line else line + ' ' + word
    if line:
        out.append('#. ' + line)
    return out


HEADER = '''# The program's own texts of Organizácia Korvan 2 - Mestá bez zákonov: its
# screens, its messages and what a listener hears, in Slovak.
# Made from src/ by "cmake --build build --target update-po"; do not edit.
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: korvan2\\n"
"Report-Msgid-Bugs-To: \\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"
"Language-Team: LANGUAGE <LL@li.org>\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
'''


def main():
    if len(sys.argv) != 3:
        sys.stderr.write('usage: extract_texts.py SRC_DIR OUTPUT.pot\n')
        return 2
    try:
        found = texts(sys.argv[1])
    except Problem as p:
        sys.stderr.write('extract_texts.py: %s\n' % p)
        return 1
    site = os.path.join(sys.argv[1], 'browser', 'site')
    if os.path.isdir(site):
        root = os.path.dirname(os.path.abspath(sys.argv[1]).rstrip('/'))
        try:
            for context, text, ref, note in page_texts(site, root):
                words = ['a text of the web page around the game']
                if note:
                    words.append(note)
                found.append(((context, text), {'refs': [ref], 'words': words, 'rules': {},
                                                'message': False, 'page': True}))
        except Problem as p:
            sys.stderr.write('extract_texts.py: %s\n' % p)
            return 1
    out = [HEADER]
    for (context, text), e in found:
        entry = []
        for words in e['words']:
            entry += comment_lines(words)
        if e['message']:
            entry.append('#. kind: message')
        if e.get('page'):
            entry.append('#. kind: page')
        for rule in ('at', 'room', 'width', 'lines'):
            if rule in e['rules']:
                entry.append('#. %s: %s' % (rule, e['rules'][rule]))
        entry.append('#: ' + ' '.join(e['refs']))
        if PLACEHOLDER.search(text):
            entry.append('#, python-brace-format')
        body = '\n'.join(entry) + '\n'
        if context:
            body += keyword('msgctxt', context)
        body += keyword('msgid', text) + 'msgstr ""\n'
        out.append(body)
    with open(sys.argv[2], 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))
    return 0


if __name__ == '__main__':
    sys.exit(main())
