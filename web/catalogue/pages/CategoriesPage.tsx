import { ChevronRight, FolderOpen } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { EmptyState, PageHeader, QueryState, Skeleton } from "../../kit/ui";
import { useCategories } from "../dataHooks";
import { categoryIcon } from "../filters/icons";
import { categoryPath } from "../paths";
import type { Category } from "../records";

const TILE_GRID = "grid grid-cols-[repeat(auto-fill,minmax(260px,1fr))] gap-3";

export function CategoriesPage() {
  const { t } = useTranslation();
  const categories = useCategories();
  return (
    <>
      <PageHeader title={t("nav.categories")} description={t("categories.disclosure")} />
      <QueryState
        query={categories}
        loading={
          <div className={TILE_GRID} aria-busy="true">
            {Array.from({ length: 12 }, (_, index) => (
              <Skeleton key={index} className="h-14 rounded-2xl" />
            ))}
          </div>
        }
        isEmpty={(list) => list.length === 0}
        empty={<EmptyState icon={FolderOpen} title={t("categories.empty")} />}
      >
        {(list) => (
          <div className={TILE_GRID}>
            {[...list]
              .sort((a, b) => a.order - b.order)
              .map((category) => (
                <CategoryTile key={category.slug} category={category} />
              ))}
          </div>
        )}
      </QueryState>
    </>
  );
}

function CategoryTile({ category }: { category: Category }) {
  const Icon = categoryIcon(category.slug);
  return (
    <Link
      to={categoryPath(category.slug)}
      draggable={false}
      className="group flex h-14 items-center gap-3 rounded-2xl border border-line bg-surface px-2.5 transition-[background-color,transform] duration-150 hover:bg-surface-2 active:scale-[0.99]"
    >
      <span className="flex size-9 shrink-0 items-center justify-center rounded-xl bg-accent-soft text-accent">
        <Icon size={18} strokeWidth={1.8} aria-hidden />
      </span>
      <span className="min-w-0 flex-1 truncate text-[14px] font-medium text-fg">{category.title}</span>
      <ChevronRight size={16} aria-hidden className="shrink-0 text-fg-3 transition-transform duration-150 group-hover:translate-x-0.5" />
    </Link>
  );
}
