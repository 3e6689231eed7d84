#!/usr/bin/env python3
"""Turns a program's --help text into its manual page, so the two never say different things.

    manpage.py --name klondike --section 6 --version 0.1.0 --summary "..." HELP OUT.gz

The help is read as our programs write it: a "usage:" line, paragraphs of prose, an option list
(lines that start with "-" after a short indent, a description after two or more spaces, deeper
indented lines continuing it) and a closing "Exit status:" paragraph. The page is written
gzip-compressed with no name or time stamp in the header, so a rebuild gives the same bytes.
"""
import argparse
import gzip
import re
import sys

OPTION = re.compile(r"^ {1,8}(-\S.*?)(?: {2,}(\S.*))?$")


def escape(text, dashes=False):
    text = text.replace("\\", "\\e")
    # A dash that starts a word is a minus sign (an option), one inside a word a hyphen; in an
    # option's name every dash is a minus sign, so that the name can be copied from the page.
    text = re.sub(r"-" if dashes else r"(?<![A-Za-z0-9])-", r"\\-", text)
    if text[:1] in (".", "'"):
        text = "\\&" + text
    return text


def parse(help_text):
    lines = help_text.rstrip("\n").split("\n")
    synopsis, description, options, notes, exit_status = [], [], [], [], []
    section = "start"
    paragraph = []
    for raw in lines + [""]:
        line = raw.rstrip()
        if section == "start":
            if not line:
                continue
            match = re.match(r"^usage:\s*(.*)$", line, re.IGNORECASE)
            if not match:
                raise SystemExit("manpage.py: the help does not start with a usage line")
            synopsis.append(match.group(1))
            section = "usage"
            continue
        if section == "usage":
            if line and line.startswith(" "):
                synopsis.append(line.strip())
                continue
            section = "prose"
        option = OPTION.match(line)
        if option and not paragraph:
            options.append([option.group(1), option.group(2) or ""])
            section = "options"
            continue
        if section == "options" and line.startswith("   ") and options:
            options[-1][1] = (options[-1][1] + " " + line.strip()).strip()
            continue
        if line.strip().lower() == "options:":
            continue
        if line.startswith("Exit status:"):
            exit_status.append(line[len("Exit status:"):].strip())
            section = "exit"
            continue
        if not line:
            if paragraph:
                (description if not options else notes).append(" ".join(paragraph))
                paragraph = []
            if section == "exit":
                section = "prose"
            continue
        if section == "exit":
            exit_status.append(line.strip())
            continue
        paragraph.append(line.strip())
        section = "prose"
    return synopsis, description, options, notes, exit_status


def prose_section(out, title, paragraphs):
    """A section of prose paragraphs; nothing when there are none."""
    if not paragraphs:
        return
    out.append(".SH " + title)
    for i, p in enumerate(paragraphs):
        if i:
            out.append(".PP")
        out.append(escape(p))


def render(args, help_text):
    synopsis, description, options, notes, exit_status = parse(help_text)
    out = []
    out.append('.TH "%s" "%s" "" "%s %s" "%s"' % (
        args.name.upper(), args.section, args.name, args.version, args.manual))
    out.append(".SH NAME")
    out.append("%s \\- %s" % (escape(args.name), escape(args.summary)))
    out.append(".SH SYNOPSIS")
    for i, line in enumerate(synopsis):
        if i:
            out.append(".br")
        out.append(escape(line))
    prose_section(out, "DESCRIPTION", description)
    if options:
        out.append(".SH OPTIONS")
        for term, text in options:
            out.append(".TP")
            out.append("\\fB%s\\fR" % escape(term, dashes=True))
            out.append(escape(text) if text else "\\&")
    prose_section(out, "NOTES", notes)
    prose_section(out, "EXIT STATUS", [" ".join(exit_status)] if exit_status else [])
    if args.see_also:
        out.append(".SH SEE ALSO")
        refs = [re.match(r"^(.*?)(\(\w+\))?$", ref).groups() for ref in args.see_also]
        out.append(", ".join("\\fB%s\\fR%s" % (escape(n, dashes=True), s or "") for n, s in refs))
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--name", required=True)
    parser.add_argument("--section", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--summary", required=True)
    parser.add_argument("--manual", default="Klondike")
    parser.add_argument("--see-also", action="append", default=[])
    parser.add_argument("help", help="the program's --help output")
    parser.add_argument("out", help="the page to write, gzip-compressed")
    args = parser.parse_args()
    with open(args.help, encoding="utf-8") as f:
        page = render(args, f.read())
    with open(args.out, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0, compresslevel=9) as z:
            z.write(page.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
