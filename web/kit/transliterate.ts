// Cyrillic to Latin: the Ukrainian national romanisation with the extra
// letters of Russian.

const LETTERS: Readonly<Record<string, readonly [latin: string, atWordStart?: string]>> = {
  а: ["a"],
  б: ["b"],
  в: ["v"],
  г: ["h"],
  ґ: ["g"],
  д: ["d"],
  е: ["e"],
  є: ["ie", "ye"],
  ж: ["zh"],
  з: ["z"],
  и: ["y"],
  і: ["i"],
  ї: ["i", "yi"],
  й: ["i", "y"],
  к: ["k"],
  л: ["l"],
  м: ["m"],
  н: ["n"],
  о: ["o"],
  п: ["p"],
  р: ["r"],
  с: ["s"],
  т: ["t"],
  у: ["u"],
  ф: ["f"],
  х: ["kh"],
  ц: ["ts"],
  ч: ["ch"],
  ш: ["sh"],
  щ: ["shch"],
  ь: [""],
  ю: ["iu", "yu"],
  я: ["ia", "ya"],
  ы: ["y"],
  э: ["e"],
  ё: ["io"],
  ъ: [""],
};

const APOSTROPHES = new Set(["'", "\u2019", "\u02BC", "`"]);
const LETTER_OR_NUMBER = /[\p{L}\p{N}]/u;

const isUpper = (char: string): boolean => char !== char.toLowerCase();

export function transliterate(text: string): string {
  const chars = Array.from(text);
  let out = "";
  let wordStart = true;
  chars.forEach((char, index) => {
    if (APOSTROPHES.has(char)) return;
    const lower = char.toLowerCase();
    const letter = Object.hasOwn(LETTERS, lower) ? LETTERS[lower] : undefined;
    if (!letter) {
      out += char;
      wordStart = !LETTER_OR_NUMBER.test(char);
      return;
    }
    const previous = chars[index - 1];
    let latin = wordStart && letter[1] !== undefined ? letter[1] : letter[0];
    if (lower === "г" && (previous === "з" || previous === "З")) latin = "gh";
    if (isUpper(char) && latin !== "") {
      const next = chars[index + 1];
      latin = next !== undefined && isUpper(next) ? latin.toUpperCase() : latin[0]!.toUpperCase() + latin.slice(1);
    }
    out += latin;
    wordStart = false;
  });
  return out;
}
