#!/usr/bin/env python3
"""Lists the game's own texts (its "..."_k literals under src/) as a gettext
catalogue template, for translators: one entry per distinct text, with the
places it is written from (#:), the function that writes it, and, where the
call shows it, where it stands on the screen and the room it has there
(#. at: and #. room:, see po/README.md). xgettext cannot read the _k
literals itself.

    tools/extract_texts.py [SRC_DIR] > texts.pot

The room is counted from the text's column to the right edge of what it is
written in: the message box (rows 19-23, up to column 78), the frame of the
place's screen (rows 5-16, up to column 79), or the screen (column 80).
Where the call does not show the position (a text kept in a table, or
passed on to a helper), the entry says so, and the position is left to the
reader of the code.
"""
import os
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"_k')
FUNCTION = re.compile(r'^[A-Za-z][\w:<>&*, ]*\b(\w+)\(([^;]*)\)\s*(?:const\s*)?\{\s*$')


def unescape(text):
    return re.sub(r'\\(["\\])', r'\1', text)


def room(column, row, edge=None, screen='screen'):
    if edge:
        return edge - column + 1
    if screen == 'box' and 19 <= row <= 23 and column >= 3:
        return 78 - column + 1
    if screen == 'frame' and 5 <= row <= 16 and column >= 2:
        return 79 - column + 1
    return 80 - column + 1


def screen_at(source, offset):
    """What the text is written on: the message box ("box") when the
    function drew one, a cleared screen ("screen"), or else the frame of
    the place's screen ("frame")."""
    start = source.rfind('\n}', 0, offset)
    body = source[start if start >= 0 else 0:offset]
    box, clear = body.rfind('messageBox('), body.rfind('clrScr(')
    if box > clear:
        return 'box'
    return 'screen' if clear >= 0 else 'frame'


def enclosing_call(source, offset):
    """The name and the text of the arguments of the call whose parentheses
    hold `offset`, and the index of the literal in a braced list directly
    inside that call (None when it is no list)."""
    depth_paren = depth_brace = 0
    in_string = False
    brace_start = None
    i = offset - 1
    while i >= 0:
        c = source[i]
        if c == '"' and source[i - 1] != '\\':
            in_string = not in_string
        elif not in_string:
            if c == ')':
                depth_paren += 1
            elif c == '(':
                if depth_paren == 0:
                    name = re.search(r'(\w+)\s*$', source[:i])
                    args = source[i + 1:offset]
                    index = None
                    if brace_start is not None:
                        index = len(LITERAL.findall(source[brace_start:offset]))
                    return (name.group(1) if name else ''), args, index, i
                depth_paren -= 1
            elif c == '}':
                depth_brace += 1
            elif c == '{':
                if depth_brace == 0 and brace_start is None and depth_paren == 0:
                    brace_start = i
                elif depth_brace > 0:
                    depth_brace -= 1
                else:
                    return '', '', None, None
            elif c == ';':
                return '', '', None, None
        i -= 1
    return '', '', None, None


# The calls that write their texts row by row: (column, first row) of each
# on the screen, and the right edge of what they write in.
ROWS_FROM = {'callText': (5, 19, 78), 'writeLines': None}
BOX_ROW = {'boxRow': (3, 11, 77)}  # the examine box: a full row would wrap


def window_at(source, offset):
    """The window in force where `offset` stands: the last setWindow() (or
    the dialogs' window) before it in the same function, or None for the
    whole screen."""
    start = source.rfind('\n}', 0, offset)
    body = source[start if start >= 0 else 0:offset]
    found = None
    for m in re.finditer(r'setWindow\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)'
                         r'|openDialogWindow\(|resetWindow\(', body):
        if m.group(0).startswith('setWindow'):
            found = tuple(int(g) for g in m.groups())
        elif m.group(0).startswith('openDialogWindow'):
            found = (10, 3, 71, 20)
        else:
            found = None
    return found


def position(source, offset):
    """Where the literal at `offset` is written, on the screen, and the right
    edge of its room: found in the call that writes it, directly or through
    calls such as join() around it."""
    at = None
    for _ in range(3):
        name, args, index, opened = enclosing_call(source, offset)
        numbers = re.match(r'^\s*(\d+)\s*,\s*(\d+)\s*,', args)
        row = re.match(r'^\s*\w+\s*,\s*(\d+)\s*,', args)
        if name in ('writeAt', 'writeLnAt') and numbers:
            at = (int(numbers.group(1)), int(numbers.group(2)), None)
        elif name == 'writeLines' and numbers and index is not None:
            at = (int(numbers.group(1)), int(numbers.group(2)) + index, None)
        elif name == 'callText' and index is not None:
            column, first, edge = ROWS_FROM['callText']
            at = (column, first + index, edge)
        elif name == 'say' and row:
            at = (5, int(row.group(1)), None)
        elif name in BOX_ROW and row:
            column, first, edge = BOX_ROW[name]
            return column, first + int(row.group(1)), edge
        if at or opened is None:
            break
        offset = opened
    if not at:
        return None
    column, line, edge = at
    window = window_at(source, offset)
    if window:
        column, line = window[0] + column - 1, window[1] + line - 1
        edge = edge or window[2]
    return column, line, room(column, line, edge, screen_at(source, offset))


def texts(src):
    found = {}
    for folder, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')) or name == 'kamenicky.h':
                continue
            path = os.path.join(folder, name)
            source = open(path, encoding='utf-8').read()
            function = None
            offset = 0
            for number, line in enumerate(source.split('\n'), 1):
                m = FUNCTION.match(line)
                if m:
                    function = m.group(1)
                for lit in LITERAL.finditer(line):
                    text = unescape(lit.group(1))
                    if text.strip() == '':
                        continue
                    at = position(source, offset + lit.start())
                    rel = os.path.relpath(path, os.path.dirname(src.rstrip('/')))
                    entry = found.setdefault(text, {'refs': [], 'at': [], 'in': []})
                    entry['refs'].append('%s:%d' % (rel, number))
                    if at:
                        entry['at'].append(at)
                    if function and function not in entry['in']:
                        entry['in'].append(function)
                offset += len(line) + 1
    return found


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else 'src'
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', '']
    for text, e in texts(src).items():
        out.append('#. in: ' + ', '.join(e['in']))
        if e['at']:
            for column, row, _ in sorted(set(e['at'])):
                out.append('#. at: %d,%d' % (column, row))
            out.append('#. room: %d' % min(r for _, _, r in e['at']))
        else:
            out.append('#. at: not shown by the call')
        out.append('#: ' + ' '.join(e['refs']))
        out.append('msgid ' + quote(text))
        out.append('msgstr ""')
        out.append('')
    sys.stdout.write('\n'.join(out))


if __name__ == '__main__':
    main()
