# Turns a program's --help text into the body of its manual page, so the two never disagree.
# The text is read as its programs write it:
#   Usage: NAME ARGUMENTS           the first line, the SYNOPSIS
#   paragraphs of plain text        the DESCRIPTION, in order
#   "  TERM   text" lines           an OPTIONS list; a term may stand alone on its line, with
#                                   its text on the deeper-indented lines after it; a line
#                                   "Group:" just above such lines is a subsection of OPTIONS
#   "Heading: text" paragraphs      a section of that name (Exit status, Example), where lines
#                                   indented by two spaces are shown as they stand
# Blank lines separate paragraphs. Writes troff for the man macros to standard output.

# Escapes text for troff: backslashes, a dot or quote that would start a request, and the dashes
# of options (every dash of a word that starts with one), which are minus signs, not hyphens.
function esc(text,    out, i, c, prev, option) {
    gsub(/\\/, "\\e", text)
    out = ""
    prev = " "
    option = 0
    for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (index(" [(\"'|=,/", prev) > 0) option = (c == "-")
        if (c == "-" && option) out = out "\\-"
        else out = out c
        prev = c
    }
    if (out ~ /^[.']/) out = "\\&" out
    return out
}

# An option's term: the options in bold, their values in italics ("-i, --interactive", "-e TEXT").
function term(text,    n, words, i, out, word, comma) {
    n = split(text, words, " ")
    out = ""
    for (i = 1; i <= n; i++) {
        word = words[i]
        comma = ""
        if (word ~ /,$/) { comma = ","; word = substr(word, 1, length(word) - 1) }
        if (word ~ /^-/) out = out (i > 1 ? " " : "") "\\fB" esc(word) "\\fR" comma
        else out = out (i > 1 ? " " : "") "\\fI" esc(word) "\\fR" comma
    }
    return out
}

function trim(text) {
    sub(/^ +/, "", text)
    sub(/ +$/, "", text)
    return text
}

# A paragraph's lines, escaped, for troff to fill.
function prose(first, last,    i, out) {
    out = ""
    for (i = first; i <= last; i++) out = out esc(trim(lines[i])) "\n"
    return out
}

# The list of terms and their texts in lines first..last.
function items(first, last,    i, out, line, gap) {
    out = ""
    for (i = first; i <= last; i++) {
        line = lines[i]
        if (line ~ /^  [^ ]/) {
            line = substr(line, 3)
            gap = match(line, /  +/)
            out = out ".TP\n"
            if (gap) out = out term(substr(line, 1, gap - 1)) "\n" esc(trim(substr(line, gap))) "\n"
            else out = out term(line) "\n"
        } else {
            out = out esc(trim(line)) "\n"
        }
    }
    return out
}

# Lines shown as they stand.
function verbatim(first, last,    i, out) {
    out = ".PP\n.RS\n.nf\n"
    for (i = first; i <= last; i++) out = out esc(substr(lines[i], 3)) "\n"
    return out ".fi\n.RE\n"
}

# The heading of a "Heading: text" paragraph: up to three words, capitalised like a sentence.
function heading(line,    colon, name, n, words) {
    colon = index(line, ":")
    if (colon < 2) return ""
    name = substr(line, 1, colon - 1)
    n = split(name, words, " ")
    if (n > 3 || name !~ /^[A-Z][a-z ]*$/) return ""
    return name
}

{ lines[NR] = $0 }

END {
    usage = lines[1]
    sub(/^Usage: */, "", usage)
    name = usage
    sub(/ .*/, "", name)
    arguments = substr(usage, length(name) + 2)
    printf ".SH SYNOPSIS\n.B %s\n%s\n", name, esc(arguments)

    description = ""
    options = ""
    sections = ""
    i = 2
    while (i <= NR) {
        if (lines[i] == "") { i++; continue }
        last = i
        while (last < NR && lines[last + 1] != "") last++
        if (lines[i] ~ /^  [^ ]/) {
            options = options items(i, last)
        } else if (lines[i] ~ /:$/ && i < last && lines[i + 1] ~ /^  -/) {
            # "Some group of options:" and its entries: a subsection of OPTIONS.
            options = options ".SS " esc(substr(lines[i], 1, length(lines[i]) - 1)) "\n" items(i + 1, last)
        } else if ((title = heading(lines[i])) != "") {
            sections = sections ".SH " toupper(title) "\n"
            rest = trim(substr(lines[i], length(title) + 2))
            body = i + 1
            while (body <= last && lines[body] !~ /^  /) { rest = rest "\n" trim(lines[body]); body++ }
            if (rest != "") {
                sections = sections ".PP\n"
                n = split(rest, words, "\n")
                for (w = 1; w <= n; w++) sections = sections esc(words[w]) "\n"
            }
            if (body <= last) sections = sections verbatim(body, last)
        } else {
            description = description ".PP\n" prose(i, last)
        }
        i = last + 1
    }
    printf ".SH DESCRIPTION\n%s", description
    if (options != "") printf ".SH OPTIONS\n%s", options
    printf "%s", sections
}
