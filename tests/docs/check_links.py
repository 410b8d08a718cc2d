#!/usr/bin/python3
"""Checks the links of the project's documents.

  check_links.py ROOT

Reads ROOT/README.md and every ROOT/docs/*.md. Every link or picture there whose target
is no web address must name a file or folder that exists (relative to the document that
links), and every #anchor a heading of the document it points into, named as the
repository's web pages name headings; and every document in docs/ must be linked from
the README, so that none is lost to its readers. Prints each broken link with its document and line,
and exits 1 when there is one.
"""
import functools
import pathlib
import re
import sys

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+?\1")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def prose_lines(text):
    """(line number, line, line with its code spans blanked) of the text outside fenced
    code blocks."""
    fence = None
    for number, line in enumerate(text.split("\n"), 1):
        opening = re.match(r"^\s{0,3}(`{3,}|~{3,})", line)
        if fence is None and opening:
            fence = opening.group(1)[0] * len(opening.group(1))
            continue
        if fence is not None:
            if line.strip().startswith(fence) and line.strip().strip(fence[0]) == "":
                fence = None
            continue
        yield number, line, CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line)


def slug(heading):
    """A heading's anchor: lower case, punctuation dropped, spaces as hyphens."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text alone
    text = text.strip().lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


@functools.lru_cache(maxsize=None)
def anchors(path):
    """The anchors of a document's headings; a repeated heading's get -1, -2, ..."""
    seen = {}
    names = set()
    for _, line, _ in prose_lines(path.read_text(encoding="utf-8")):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(2))
        count = seen.get(base, 0)
        seen[base] = count + 1
        names.add(base if count == 0 else f"{base}-{count}")
    return frozenset(names)


def targets(path):
    """(line number, target) of every link and reference, also those whose text is broken
    over lines."""
    lines = list(prose_lines(path.read_text(encoding="utf-8")))
    prose = "\n".join(blanked for _, _, blanked in lines)
    numbers = [number for number, _, _ in lines]
    for match in LINK.finditer(prose):
        yield numbers[prose.count("\n", 0, match.start(1))], match.group(1)
    for number, _, blanked in lines:
        reference = REFERENCE.match(blanked)
        if reference:
            yield number, reference.group(1)


def broken_links(root):
    documents = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    problems = []
    linked_from_readme = set()
    for document in documents:
        if not document.is_file():
            problems.append(f"{document.relative_to(root)}: missing")
            continue
        for number, target in targets(document):
            if not target or SCHEME.match(target):
                continue
            where = f"{document.relative_to(root)}:{number}: {target}"
            name, _, anchor = target.partition("#")
            linked = (document.parent / name).resolve() if name else document
            if document == documents[0]:
                linked_from_readme.add(linked)
            if not linked.exists():
                problems.append(f"{where}: no such file")
            elif anchor and linked.suffix == ".md" and linked.is_file() and anchor not in anchors(linked):
                problems.append(f"{where}: no heading #{anchor} in {linked.name}")
            elif anchor and linked.suffix != ".md":
                problems.append(f"{where}: an anchor into a file that has no headings")
    for document in documents[1:]:
        if document.resolve() not in linked_from_readme:
            problems.append(f"{document.relative_to(root)}: not linked from README.md")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = broken_links(pathlib.Path(argv[1]).resolve())
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
