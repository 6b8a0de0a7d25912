#!/usr/bin/env python3
"""Makes the web page's static files from the project's own sources.

index.html is web/index.html with, filled in at build time:
  - what the program says (src/model/program_texts.json): the captions of
    the main window and of the About dialog, the names screen readers hear,
    so the page says what the window says;
  - the web addresses the build is configured with (cmake/Velorith.cmake);
  - the theme colour, the strip's (src/model/program_look.json);
  - the instruction text, the body of data/new_goroskop/instruct.html,
    checked to be plain markup: no script, no inline style, no event
    handler, nothing loaded from elsewhere, so the page's
    Content-Security-Policy holds; its tables' layout attributes become
    classes with rules in style.css, and its rows get their <tbody>, so that
    the page is valid HTML.
The instruction page is written for the desktop program; the few sentences
of it that speak of a program being started again are worded for a web page
here (WEB_WORDING).

Each number's text (data/gstxt/gs1 ... gs11, RTF) is read by the core (the
text reader the build links, --text-reader, run in Node) and its answer, the
text's paragraphs and runs as JSON, written into a script of its own,
text-<number>.<digest>.js, that hands it to the page (velorithTexts[<number>]):
the page loads the one it shows, and the others once it has shown it, which
a page opened from a file can do as well, as it can load no file but a
script. The module's page code and address-view.js get the scripts' names.

style.css is the program's look (src/model/program_look.json: the
desktop's colours and font families by role) as CSS custom properties on
:root, which web/style.css uses (var(--look-color-strip), ...), then
web/style.css, then the instruction page's own style rules, confined to the
instruction text, its sizes in points made rem (its
body size the reader's). address-view.js is web/address-view.js with the
scripts' names filled in. The About picture and the icons are copied beside
them with robots.txt, which lets every crawler in, and the two files that
let the site be installed and opened without a
network are written last: manifest.webmanifest, and sw.js (web/sw.js with
the site's files and a digest of them filled in, so that each build's worker
keeps a cache of its own and replaces the one before).

The page's code at the end of the module, address-view.js and the
stylesheet are minified by esbuild: a slow phone downloads them before it
can show a result.

The script (the module the build links, --module), the stylesheet,
address-view.js and the texts' scripts are named after their content
(velorith.<digest>.js, ...), so that a host can let browsers keep them for
a year: a new build has new names, which the page and the worker ask for. Every text file is written
gzipped (.gz) and in brotli (.br) beside itself as well, for a host to send
as it is; both are the same bytes on every build (gzip with no name and no
time in it).
"""

import argparse
import gzip
import hashlib
import html
import html.parser
import json
import pathlib
import re
import shutil
import subprocess
import sys


class SiteError(Exception):
    pass


# The strip's colour on a dark page (style.css); on a light one it is the
# program's look's (program_look.json).
THEME_COLOR_DARK = '#243824'
# What the page loads besides the files named after their content; sw.js
# keeps these and those.
FIXED_FILES = ['index.html', 'about.jpg', 'velorith.png', 'velorith-192.png', 'velorith-512.png',
               'manifest.webmanifest']
# Files named after their content, as (stem, extension); a build removes
# those of the builds before it.
HASHED = [('velorith', 'js'), ('style', 'css'), ('address-view', 'js'), (r'text-(?:[1-9]|1[01])', 'js')]
HASH_LENGTH = 12
# What a host may send compressed.
TEXT_SUFFIXES = ('.html', '.js', '.css', '.webmanifest')


def hashed_name(stem, extension, content):
    return f'{stem}.{hashlib.sha256(content).hexdigest()[:HASH_LENGTH]}.{extension}'


def write_hashed(out, stem, extension, content):
    name = hashed_name(stem, extension, content)
    (out / name).write_bytes(content)
    return name


def remove_stale(out, kept):
    """Removes what earlier builds left in `out`: content-named files that
    are not this build's, the plain names the site had before it named them
    after their content, and the compressed copies of either."""
    pattern = re.compile('|'.join(rf'{stem}(\.[0-9a-f]{{{HASH_LENGTH}}})?\.{extension}'
                                  for stem, extension in HASHED))
    for path in out.iterdir():
        original = path.name.removesuffix('.gz').removesuffix('.br')
        if pattern.fullmatch(original) and original not in kept:
            path.unlink()


def compress(path, brotli):
    """path.gz and path.br beside path: gzip at its best with no name and
    no time in it (gzip -9n), brotli at its best; the same bytes each build."""
    data = path.read_bytes()
    with open(path.with_name(path.name + '.gz'), 'wb') as raw:
        with gzip.GzipFile(filename='', mode='wb', compresslevel=9, fileobj=raw, mtime=0) as packed:
            packed.write(data)
    run = subprocess.run([brotli, '--quality=11', '--stdout', str(path)], capture_output=True)
    if run.returncode != 0:
        raise SiteError(f'{brotli} failed on {path.name}: {run.stderr.decode(errors="replace").strip()}')
    target = path.with_name(path.name + '.br')
    target.unlink(missing_ok=True)  # not to keep the mode of an earlier one
    target.write_bytes(run.stdout)


def read_texts(node, reader, data_folder, numbers):
    """The core's reading of each number's text, as the page shows it: a
    document (its name, paragraphs and runs) by number."""
    run = subprocess.run([node, str(reader), str(data_folder)] + [str(number) for number in numbers],
                         capture_output=True)
    if run.returncode != 0:
        raise SiteError(f'{reader} failed: {run.stderr.decode(errors="replace").strip()}')
    lines = run.stdout.decode('utf-8').splitlines()
    if len(lines) != len(numbers):
        raise SiteError(f'{reader}: {len(lines)} texts for {len(numbers)} numbers')
    documents = {}
    for number, line in zip(numbers, lines):
        document = json.loads(line)
        if 'error' in document:
            raise SiteError(f'text {number}: {document["error"]}')
        documents[number] = document
    return documents


# What esbuild may write: every browser with WebAssembly's exceptions, which
# the core's module needs, runs ES2020.
MINIFY_TARGET = 'es2020'


def minified(esbuild, source, loader, what):
    """`source`, JavaScript or CSS (`loader`), as esbuild minifies it: what a
    slow phone downloads before the page can show a result. Its UTF-8 stays
    as it is, and nothing of its comments is kept. A warning is an error: a
    site is not made from code esbuild finds doubtful."""
    run = subprocess.run([esbuild, f'--loader={loader}', '--minify', f'--target={MINIFY_TARGET}',
                          '--charset=utf8', '--legal-comments=none', '--log-level=warning'],
                         input=source.encode('utf-8'), capture_output=True)
    if run.returncode != 0 or run.stderr:
        raise SiteError(f'{what}: esbuild: {run.stderr.decode(errors="replace").strip()}')
    return run.stdout.decode('utf-8')


def text_script(number, document):
    """The script that hands the page a number's text as the core read it:
    a JavaScript object in JSON's notation, which the engine parses as
    quickly as JSON."""
    text = json.dumps(document, ensure_ascii=False, separators=(',', ':'))
    return f'(globalThis.velorithTexts = globalThis.velorithTexts || {{}})[{number}] = {text};\n'.encode('utf-8')


def filled_once(what, content, placeholder, value):
    if content.count(placeholder) != 1:
        raise SiteError(f'{what}: no one place for {placeholder}')
    return content.replace(placeholder, value)


def web_wording(instruction_name):
    """(sentence of instruct.html, what the page says instead). On the desktop
    the instruction is there each time the program starts and a name with no
    Russian letter leaves the screen as it was; a page is opened from an
    address, and shows the same for the same address, so the instruction
    comes back with its link and after a name with no Russian letter."""
    return [
        ('Эта страница снова появится при следующем запуске программы.',
         f'Вернуться к&nbsp;этой странице можно по ссылке «{html.escape(instruction_name)}» внизу.'),
        ('считать нечего, и&nbsp;на экране останется то,\nчто было на нём раньше.',
         'считать нечего: страница скажет об этом и&nbsp;снова покажет эту инструкцию.'),
    ]


def reworded(page, wording):
    for desktop, web in wording:
        if page.count(desktop) != 1:
            raise SiteError(f'instruction page: the sentence {desktop!r} to word for the web is not there once')
        page = page.replace(desktop, web)
    return page


def number_links(table_path):
    """The eleven numbers with their planets, as data/texts/planets.tsv has
    them, as links to their texts."""
    links = []
    for line in table_path.read_text(encoding='utf-8').splitlines():
        fields = line.split('\t')
        if line.startswith('#') or len(fields) < 2 or not fields[0].isdigit():
            continue
        number, planet = int(fields[0]), fields[1]
        links.append(f'<li><a href="?number={number}" data-number="{number}">'
                     f'<span class="n">{number}</span> {html.escape(planet)}</a></li>')
    if len(links) != 11:
        raise SiteError(f'{table_path}: expected the numbers 1 to 11, found {len(links)}')
    return '\n'.join(links)


def kebab(name):
    """numberText as a CSS name: number-text."""
    return re.sub(r'([A-Z])', lambda match: '-' + match.group(1).lower(), name)


def look_properties(look):
    """The program's look as CSS custom properties on :root: each colour as
    --look-color-<role>, each font's family as --look-font-<role>-family."""
    lines = []
    for role, color in look['colors'].items():
        if not re.fullmatch(r'#[0-9a-fA-F]{6}', color):
            raise SiteError(f'program look: colour {role} is not #rrggbb: {color!r}')
        lines.append(f'    --look-color-{kebab(role)}: {color.lower()};')
    for role, font in look['fonts'].items():
        family = font['family']
        if not re.fullmatch(r'[A-Za-z0-9 ]+', family):
            raise SiteError(f'program look: font {role}: {family!r} is not a family name')
        lines.append(f'    --look-font-{kebab(role)}-family: "{family}";')
    return ('/* The program\'s look, as the desktop program has it (src/model/program_look.json). */\n'
            ':root {\n' + '\n'.join(lines) + '\n}\n\n')


def short_name(title):
    """The product's name without its version, for a home screen."""
    return re.sub(r'\s+\d+(\.\d+)*$', '', title)


def caption_html(caption):
    """A caption as markup; its line breaks (a carriage return in a Windows
    caption) become <br>."""
    lines = re.split(r'\r\n|\r|\n', caption)
    return '<br>'.join(html.escape(line) for line in lines)


def one_line(caption):
    return ' '.join(re.split(r'\r\n|\r|\n', caption))


# Headings of the instruction text are styled paragraphs (the desktop's
# rich-text view sizes h1 to h6 its own way); on the page they are headings,
# so that a screen reader can move between them.
HEADINGS = {'title': 'h2', 'section': 'h3'}

ALLOWED_TAGS = {'p', 'ol', 'ul', 'li', 'span', 'b', 'i', 'em', 'strong', 'br',
                'table', 'tr', 'th', 'td', 'tbody', 'thead'}
ALLOWED_ATTRIBUTES = {'class', 'border', 'cellspacing', 'cellpadding', 'align', 'width'}

# The instruction page's tables are laid out with the attributes the
# desktop's rich-text view reads; HTML has retired them, so on the page each
# becomes a class with a rule of the same effect. The rules weigh nothing
# (:where), as the attributes did: any rule of the instruction page's style
# sheet or of instruction.css still wins over them.
LAYOUT_ATTRIBUTES = {'cellspacing', 'cellpadding', 'align', 'width'}


def css_length(value):
    value = value.strip()
    if re.fullmatch(r'\d+(\.\d+)?%', value):
        return value
    if re.fullmatch(r'\d+(\.\d+)?', value):
        return value + 'px'
    raise SiteError(f'instruction page: {value!r} is not a length')


def layout_rule(tag, name, value):
    """(class name, CSS rule for `.instruction`) standing in for the attribute."""
    value = value.strip().lower()
    cls = 'layout-' + re.sub(r'[^a-z0-9]+', '-', f'{tag}-{name}-{value.replace("%", "pct")}').strip('-')
    if tag == 'table' and name == 'cellspacing':
        declarations = f'border-spacing: {css_length(value)};'
        selector = f'.instruction .{cls}'
    elif tag == 'table' and name == 'cellpadding':
        declarations = f'padding: {css_length(value)};'
        selector = f'.instruction .{cls} > * > tr > *'
    elif tag == 'table' and name == 'align' and value == 'center':
        declarations = 'margin-left: auto; margin-right: auto;'
        selector = f'.instruction .{cls}'
    elif name == 'width':
        declarations = f'width: {css_length(value)};'
        selector = f'.instruction .{cls}'
    elif tag in ('td', 'th') and name == 'align' and value in ('left', 'center', 'right'):
        declarations = f'text-align: {value};'
        selector = f'.instruction .{cls}'
    else:
        raise SiteError(f'instruction page: {name}="{value}" of <{tag}> has no rule for the page')
    return cls, f':where({selector}) {{ {declarations} }}'


class InstructionBody(html.parser.HTMLParser):
    """Collects the body of the instruction page as checked markup and its
    style sheet."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.out = []
        self.style = []
        self.in_body = False
        self.in_style = False
        self.open_headings = []
        self.layout_rules = {}
        # Per open table: whether a <tbody> was put around its rows here.
        self.tables = []
        self.last_start = None

    def handle_starttag(self, tag, attrs):
        if tag == 'body':
            self.in_body = True
            return
        if tag == 'style':
            self.in_style = True
            return
        if not self.in_body:
            return
        if tag not in ALLOWED_TAGS:
            raise SiteError(f'instruction page: <{tag}> is not allowed in the page')
        for name, _ in attrs:
            if name not in ALLOWED_ATTRIBUTES:
                raise SiteError(f'instruction page: attribute {name} of <{tag}> is not allowed')
        if tag == 'tr' and self.tables and self.last_start in ('table', None) and not self.tables[-1]:
            # Rows straight in a table are in its body: said so in the markup.
            self.out.append('<tbody>')
            self.tables[-1] = True
        if tag == 'table':
            self.tables.append(False)
        self.last_start = tag
        kept = []
        layout_classes = []
        for name, value in attrs:
            if name in LAYOUT_ATTRIBUTES:
                cls, rule = layout_rule(tag, name, value or '')
                self.layout_rules[cls] = rule
                layout_classes.append(cls)
            else:
                kept.append((name, value))
        if layout_classes:
            others = [value for name, value in kept if name == 'class']
            kept = [(name, value) for name, value in kept if name != 'class']
            kept.insert(0, ('class', ' '.join(others + layout_classes)))
        attrs = kept
        classes = dict(attrs).get('class', '')
        if tag == 'p' and classes in HEADINGS:
            tag = HEADINGS[classes]
            self.open_headings.append(tag)
        elif tag == 'p':
            self.open_headings.append('p')
        rendered = ''.join(f' {name}="{html.escape(value or "")}"' for name, value in attrs)
        self.out.append(f'<{tag}{rendered}>')

    def handle_endtag(self, tag):
        if tag == 'body':
            self.in_body = False
        elif tag == 'style':
            self.in_style = False
        elif self.in_body:
            if tag == 'p':
                tag = self.open_headings.pop() if self.open_headings else 'p'
            if tag == 'table' and self.tables and self.tables.pop():
                self.out.append('</tbody>')
            elif tag in ('tbody', 'thead') and self.tables:
                self.last_start = None
            self.out.append(f'</{tag}>')

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

    def handle_data(self, data):
        if self.in_style:
            self.style.append(data)
        elif self.in_body:
            self.out.append(data)

    def handle_entityref(self, name):
        if self.in_body:
            self.out.append(f'&{name};')

    def handle_charref(self, name):
        if self.in_body:
            self.out.append(f'&#{name};')

    def handle_comment(self, data):
        pass


def relative_font_sizes(css):
    """The instruction page's font sizes, in points for the desktop's view,
    in rem: its body size becomes the reader's own (the browser's setting),
    and the rest keep their proportion to it."""
    body = re.search(r'(?:^|\})\s*body\s*\{[^}]*font-size:\s*([\d.]+)pt', css)
    if not body:
        raise SiteError('instruction page: its body has no font size in points')
    base = float(body.group(1))

    def rem(match):
        return f'font-size: {float(match.group(1)) / base:g}rem'
    return re.sub(r'font-size:\s*([\d.]+)pt', rem, css)


def scoped_css(css, scope):
    """The instruction page's rules, applying only inside `scope`."""
    css = re.sub(r'/\*.*?\*/', '', css, flags=re.S)
    css = relative_font_sizes(css)
    rules = []
    for selectors, declarations in re.findall(r'([^{}]+)\{([^{}]*)\}', css):
        scoped = []
        for selector in selectors.split(','):
            selector = selector.strip()
            for cls, heading in HEADINGS.items():
                selector = re.sub(r'(^|\s)p\.' + cls + r'\b', r'\1' + heading + '.' + cls, selector)
            if selector == 'body':
                scoped.append(scope)
            elif selector.startswith('body '):
                scoped.append(scope + selector[4:])
            else:
                scoped.append(f'{scope} {selector}')
        rules.append(f'{", ".join(scoped)} {{{declarations.strip()} }}')
    return '\n'.join(rules) + '\n'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--source', required=True, type=pathlib.Path)
    parser.add_argument('--texts', required=True, type=pathlib.Path,
                        help='what the program says, src/model/program_texts.json')
    parser.add_argument('--look', required=True, type=pathlib.Path,
                        help='how the program looks, src/model/program_look.json')
    parser.add_argument('--out', required=True, type=pathlib.Path)
    parser.add_argument('--title', required=True)
    parser.add_argument('--maker-url', required=True)
    parser.add_argument('--new-version-url', required=True)
    parser.add_argument('--source-site-url', required=True)
    parser.add_argument('--module', required=True, type=pathlib.Path,
                        help='velorith.js as the build links it')
    parser.add_argument('--text-reader', required=True, type=pathlib.Path,
                        help='velorith-text-reader.js as the build links it')
    parser.add_argument('--node', default='node', help='Node, which runs the text reader')
    parser.add_argument('--brotli', default='brotli', help='the brotli program')
    parser.add_argument('--esbuild', default='esbuild', help='esbuild, which minifies the scripts and the stylesheet')
    args = parser.parse_args()
    src = args.source
    texts = json.loads(args.texts.read_text(encoding='utf-8'))
    look = json.loads(args.look.read_text(encoding='utf-8'))
    theme_color = look['colors']['strip'].lower()

    instruction = InstructionBody()
    instruction.feed(reworded((src / 'data' / 'new_goroskop' / 'instruct.html').read_text(encoding='utf-8'),
                              web_wording(texts['instructionName'])))
    instruction.close()
    if not instruction.out:
        raise SiteError('instruction page: no body')

    values = {
        'window_title': texts['mainWindowCaption'],
        'first_name_label': texts['firstNameLabel'].strip(),
        'surname_label': texts['surnameLabel'].strip(),
        'calculate': texts['calculateButton'],
        'about_button': texts['aboutButton'],
        'about_title': texts['aboutCaption'],
        'new_version': texts['newVersionLink'],
        'instruction_name': texts['instructionName'],
        'number_text_name': texts['numberTextName'],
        'product': args.title,
        'maker_url': args.maker_url,
        'new_version_url': args.new_version_url,
        # The window breaks its notes where its fixed width needs; the page
        # lets them wrap at any width.
        'use_note': one_line(texts['useNote']),
        'source_note': one_line(texts['sourceNote']),
        'source_site_url': args.source_site_url,
    }
    markup = {name: caption_html(value) for name, value in values.items()}
    markup['instruction'] = ''.join(instruction.out).strip()
    markup['number_links'] = number_links(src / 'data' / 'texts' / 'planets.tsv')
    markup['theme_color'] = theme_color
    markup['theme_color_dark'] = THEME_COLOR_DARK

    page = (src / 'web' / 'index.html').read_text(encoding='utf-8')

    def fill(match):
        name = match.group(1)
        if name not in markup:
            raise SiteError(f'web/index.html: unknown placeholder {name}')
        return markup[name]

    args.out.mkdir(parents=True, exist_ok=True)
    style = look_properties(look) + (src / 'web' / 'style.css').read_text(encoding='utf-8')
    style += ('\n/* The instruction text keeps the look of the instruction page'
              ' (data/new_goroskop/instruct.html): its tables\' layout attributes as rules,'
              ' then its own rules. */\n')
    style += '\n'.join(instruction.layout_rules.values()) + '\n'
    style += scoped_css(''.join(instruction.style), '.instruction')
    style += (src / 'web' / 'instruction.css').read_text(encoding='utf-8')
    markup['style_css'] = write_hashed(args.out, 'style', 'css',
                                       minified(args.esbuild, style, 'css', 'style.css').encode('utf-8'))
    numbers = list(range(1, 12))
    documents = read_texts(args.node, args.text_reader, src / 'data', numbers)
    text_files = [write_hashed(args.out, f'text-{number}', 'js', text_script(number, documents[number]))
                  for number in numbers]
    # The module ends with the page's code as the build appended it.
    module = args.module.read_text(encoding='utf-8')
    page_code = (src / 'web' / 'page.js').read_text(encoding='utf-8')
    if not module.endswith(page_code):
        raise SiteError(f'{args.module} does not end with web/page.js')
    module = module[:-len(page_code)] + minified(args.esbuild, page_code, 'js', 'web/page.js')
    module = filled_once(str(args.module), module, '{{text_scripts}}', ' '.join(text_files))
    velorith_js = write_hashed(args.out, 'velorith', 'js', module.encode('utf-8'))
    address_view = minified(args.esbuild, (src / 'web' / 'address-view.js').read_text(encoding='utf-8'), 'js',
                            'web/address-view.js')
    address_view = filled_once('web/address-view.js', address_view, '{{velorith_js}}', velorith_js)
    address_view = filled_once('web/address-view.js', address_view, '{{text_scripts}}', ' '.join(text_files))
    markup['address_view_js'] = write_hashed(args.out, 'address-view', 'js', address_view.encode('utf-8'))
    hashed_files = [markup['style_css'], markup['address_view_js'], velorith_js] + text_files

    page = re.sub(r'\{\{(\w+)\}\}', fill, page)
    (args.out / 'index.html').write_text(page, encoding='utf-8')
    shutil.copyfile(src / 'resources' / 'about_picture.jpg', args.out / 'about.jpg')
    shutil.copyfile(src / 'resources' / 'icons' / 'velorith-32.png', args.out / 'velorith.png')
    for size in (192, 512):
        shutil.copyfile(src / 'resources' / 'icons' / f'velorith-{size}.png', args.out / f'velorith-{size}.png')
    # For crawlers alone: the page never asks for it, so the worker keeps it not.
    shutil.copyfile(src / 'web' / 'robots.txt', args.out / 'robots.txt')

    manifest = {
        'name': texts['mainWindowCaption'],
        'short_name': short_name(args.title),
        'lang': 'ru',
        'dir': 'ltr',
        'id': './',
        'start_url': 'index.html',
        'scope': './',
        'display': 'standalone',
        'theme_color': theme_color,
        'background_color': '#ffffff',
        'icons': [{'src': f'velorith-{size}.png', 'sizes': f'{size}x{size}', 'type': 'image/png'}
                  for size in (192, 512)],
    }
    (args.out / 'manifest.webmanifest').write_text(json.dumps(manifest, ensure_ascii=False, indent=1) + '\n',
                                                   encoding='utf-8')

    # The worker's version is a digest of every file it keeps.
    site_files = FIXED_FILES + hashed_files
    digest = hashlib.sha256()
    for name in site_files:
        digest.update(name.encode() + b'\0' + (args.out / name).read_bytes())
    worker = (src / 'web' / 'sw.js').read_text(encoding='utf-8')
    worker = worker.replace('{{version}}', digest.hexdigest()[:16]).replace('{{files}}', json.dumps(site_files))
    (args.out / 'sw.js').write_text(worker, encoding='utf-8')

    remove_stale(args.out, set(hashed_files))
    for name in site_files + ['sw.js']:
        if name.endswith(TEXT_SUFFIXES):
            compress(args.out / name, args.brotli)


if __name__ == '__main__':
    try:
        main()
    except (SiteError, OSError, KeyError, json.JSONDecodeError) as error:
        print(f'make_site.py: {error}', file=sys.stderr)
        sys.exit(1)
